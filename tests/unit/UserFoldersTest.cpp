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
        std::error_code ignored;
        std::filesystem::permissions(m_dir / "program", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        unsetenv("XDG_CONFIG_HOME");
        SettingsFixture::TearDown();
    }
};

TEST_F(UserFoldersTest, OnlyAnExistingFolderCanRefuseWrites)
{
    writeText(m_dir / "file", "x");
    for (const std::string& folder :
         {std::string(), (m_dir / "missing").string(), m_dir.string(), (m_dir / "file").string()})
        EXPECT_FALSE(platform::isReadOnlyFolder(folder)) << folder;
}

TEST_F(UserFoldersTest, AWritableProgramFolderKeepsTheUntitledDocuments)
{
    platform::setProgramDirectoryForTesting(m_dir.string());
    EXPECT_EQ(settings::sourceCodePath(), m_dir.string());
}

TEST_F(UserFoldersTest, AReadOnlyProgramFolderSendsThemToTheDocumentsFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a folder whatever its mode";
    const auto program = m_dir / "program";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(m_dir / "config");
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
