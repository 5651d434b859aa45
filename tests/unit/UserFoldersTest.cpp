/*
 * Checks when a folder counts as read-only and which folder an untitled document goes to, with
 * real files and permissions below the fixture's m_dir. The path tests set the program directory
 * and write the settings or the desktop's folder list first, then ask sourceCodePath and lastFile.
 * Mode and environment changes outlive a test body, so TearDown undoes them.
 */
#include "SettingsFixture.h"
#include "editor/logic/DocumentSettings.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class UserFoldersTest : public SettingsFixture {
protected:
    void TearDown() override
    {
        // Write permission comes back before the base class tears down, so that the folder can be
        // changed again by then. Tests that make no "program" folder get an error here, which is
        // ignored instead of thrown.
        std::error_code ignored;
        std::filesystem::permissions(m_dir / "program", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        unsetenv("XDG_CONFIG_HOME");
        SettingsFixture::TearDown();
    }
};

TEST_F(UserFoldersTest, OnlyAnExistingFolderCanRefuseWrites)
{
    // The plain file must exist for the last case: it shows that a path which is no folder answers
    // false, just as an empty or missing one does.
    writeText(m_dir / "file", "x");
    for (const std::string& folder :
         {std::string(), (m_dir / "missing").string(), m_dir.string(), (m_dir / "file").string()})
        EXPECT_FALSE(platform::isReadOnlyFolder(folder)) << folder;
}

TEST_F(UserFoldersTest, UntitledDocumentsGoToTheDocumentsFolderUnlessTheSettingNamesAnother)
{
    // A writable program folder (a build tree run by ./run.sh) is no place for them either.
    platform::setProgramDirectoryForTesting(m_dir.string());
    struct Case {
        const char* settings;
        std::string folder;
    };
    // A key with an empty value counts as no setting, so the second row expects the same folder as
    // the first.
    const Case cases[] = {
        {"", documents().string()},
        {"[Startup]\nSourceCodePath=\n", documents().string()},
        {"[Startup]\nSourceCodePath=/home/me/pic\n", "/home/me/pic"},
    };
    for (const Case& c : cases) {
        writeText(file(), c.settings);
        EXPECT_EQ(settings::sourceCodePath(), c.folder) << c.settings;
        EXPECT_EQ(settings::lastFile(), c.folder + "/Untitled.pbp") << c.settings;
    }
    EXPECT_TRUE(std::filesystem::is_directory(documents()));
}

TEST_F(UserFoldersTest, AReadOnlyProgramFolderSendsThemToTheDocumentsFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a folder whatever its mode";
    const auto program = m_dir / "program";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(m_dir / "config");
    // The folder list is looked up through XDG_CONFIG_HOME, so both must be in place before the
    // path is asked for. "My Documents" is not created here; the check below that it exists shows
    // that asking for the path makes it.
    writeText(m_dir / "config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + (m_dir / "My Documents").string() + "\"\n");
    setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
    std::filesystem::permissions(program, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    platform::setProgramDirectoryForTesting(program.string());

    EXPECT_TRUE(platform::isReadOnlyFolder(program.string()));
    EXPECT_EQ(settings::sourceCodePath(), (m_dir / "My Documents").string());
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "My Documents"));
    EXPECT_EQ(settings::lastFile(), (m_dir / "My Documents" / "Untitled.pbp").string());
}

} // namespace
