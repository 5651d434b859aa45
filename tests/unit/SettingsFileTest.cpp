/*
 * Runs the settings store against real files and compares the bytes on disk. The tests lay a file
 * down with writeText, call settings::write or settings::writeAll, and look at the raw result with
 * readText, so a change of layout shows as well as a change of value. The environment decides
 * which file the store uses: the fixture points RAVELIN_SETTINGS at file(), and the tests on
 * folders and failures unset or move it. writeAll gives nullopt on success and the reason as text
 * on failure, where write gives only true or false. folderContents shows whether a lock or
 * temporary file stayed behind.
 */
#include "KilledWriter.h"
#include "SettingsFixture.h"
#include "settings/Store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>

namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public SettingsFixture {
protected:
    // Gives bare names, subfolders included. A set, because directory_iterator promises no order
    // and the result is compared with ==.
    std::set<std::string> folderContents(const fs::path& dir) const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }
};

// A file as a user writes it by hand: comments of both kinds, blank lines, keys the program does
// not know, letter case of its own, and values that an INI library would unquote or cut.
const std::string HandWritten = "; Tallowby Lite, edited by hand\n"
                                "# paths are Windows style on purpose\n"
                                "\n"
                                "[startup]\n"
                                "compilerpathname=C:\\PBP\\PBPW.EXE\n"
                                "ProgrammerCommandLineOptions=-dPIC{DeviceName} \"{HexFileWinPath}\"\n"
                                "CompilerCommandLineOptions=-ampasm ; not a comment\n"
                                "File2=&2 /home/me/a,b.pbp\n"
                                "  Top = 750\n"
                                "MyOwnKey=kept as it is   \n"
                                "\n"
                                "[ViewColors]\n"
                                "; red comments\n"
                                "svComment=255\n";

// A value starts right after the equals sign and runs to the end of the line, so Top reads as "
// 750" with its leading blank. Blanks around the key and the letter case of section and key do not
// count. A write replaces only what follows the equals sign: "  Top = 750" becomes "  Top =-60".
TEST_F(SettingsFileTest, AHandWrittenFileReadsVerbatimAndKeepsAllButTheWrittenLines)
{
    writeText(file(), HandWritten);
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } reads[] = {
        {"Startup", "CompilerPathName", "C:\\PBP\\PBPW.EXE"},
        {"Startup", "ProgrammerCommandLineOptions", "-dPIC{DeviceName} \"{HexFileWinPath}\""},
        {"Startup", "CompilerCommandLineOptions", "-ampasm ; not a comment"},
        {"Startup", "File2", "&2 /home/me/a,b.pbp"},
        {"Startup", "Top", " 750"},
        {"Startup", "MyOwnKey", "kept as it is   "},
        {"ViewColors", "svComment", "255"},
        {"Startup", "Left", "<absent>"},
    };
    for (const auto& r : reads)
        EXPECT_EQ(settings::read(r.section, r.key, "<absent>"), r.value) << r.key;

    // One batch with the different cases a write can meet. Top changes in place and File2 gets the
    // value it already has. Left and CompilerPathName1 are new, so they go after the last line of
    // their section, ahead of the blank line that closes it; CompilerPathName1 must not be taken
    // for compilerpathname. ViewFont has no section yet and gets one at the end, behind a blank
    // line.
    EXPECT_EQ(settings::writeAll({{"Startup", "Top", "-60"},
                                  {"Startup", "Left", "1500"},
                                  {"Startup", "File2", "&2 /home/me/a,b.pbp"},
                                  {"Startup", "CompilerPathName1", "C:\\PBC\\PBC.EXE"},
                                  {"ViewFont", "FontName", "Courier New"}}),
              std::nullopt);
    EXPECT_EQ(readText(file()), "; Tallowby Lite, edited by hand\n"
                                "# paths are Windows style on purpose\n"
                                "\n"
                                "[startup]\n"
                                "compilerpathname=C:\\PBP\\PBPW.EXE\n"
                                "ProgrammerCommandLineOptions=-dPIC{DeviceName} \"{HexFileWinPath}\"\n"
                                "CompilerCommandLineOptions=-ampasm ; not a comment\n"
                                "File2=&2 /home/me/a,b.pbp\n"
                                "  Top =-60\n"
                                "MyOwnKey=kept as it is   \n"
                                "Left=1500\n"
                                "CompilerPathName1=C:\\PBC\\PBC.EXE\n"
                                "\n"
                                "[ViewColors]\n"
                                "; red comments\n"
                                "svComment=255\n"
                                "\n"
                                "[ViewFont]\n"
                                "FontName=Courier New\n");
    EXPECT_EQ(folderContents(m_dir), std::set<std::string>{"s.ini"}); // no lock or temporary file left
}

TEST_F(SettingsFileTest, ACrlfFileStaysCrlf)
{
    writeText(file(), "; from Notepad\r\n[Startup]\r\nLastFile=C:\\Work\\Blink.pbp\r\n");
    EXPECT_EQ(settings::read("Startup", "LastFile", ""), "C:\\Work\\Blink.pbp");
    // The appended line has to take over the file's own line ending; a bare newline here would
    // leave the file with both kinds.
    ASSERT_TRUE(settings::write("Startup", "DefaultDevice", "3"));
    EXPECT_EQ(readText(file()), "; from Notepad\r\n[Startup]\r\nLastFile=C:\\Work\\Blink.pbp\r\nDefaultDevice=3\r\n");
}

TEST_F(SettingsFileTest, EachWriteReadsWhatAnotherInstanceWroteMeanwhile)
{
    ASSERT_TRUE(settings::write("Startup", "Top", "1"));
    // Rewrites the file without the store knowing. If the next write worked from text kept since
    // the first one, File1 would be lost.
    writeText(file(), "[Startup]\nTop=1\nFile1=&1 /other/instance.pbp\n");
    ASSERT_TRUE(settings::write("Startup", "Left", "2"));
    EXPECT_EQ(readText(file()), "[Startup]\nTop=1\nFile1=&1 /other/instance.pbp\nLeft=2\n");
}

TEST_F(SettingsFileTest, AReplacedFileKeepsItsModeAndAFollowedLinkStaysALink)
{
    const fs::path real = m_dir / "dotfiles" / "ravelin.ini";
    fs::create_directories(real.parent_path());
    writeText(real, "[Startup]\nTop=1\n");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    fs::create_symlink("dotfiles/ravelin.ini", file());

    ASSERT_TRUE(settings::write("Startup", "Top", "2"));
    // A rename onto the link's own path would turn the link into a plain file and leave the real
    // one at Top=1, so the link has to be followed before the file is replaced.
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(fs::read_symlink(file()), "dotfiles/ravelin.ini");
    EXPECT_EQ(readText(real), "[Startup]\nTop=2\n");
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // The mask drops the file type bits. 0640 differs from the 0644 that a new file gets under the
    // common umask 022, so a mode that was not carried over shows.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folderContents(real.parent_path()), std::set<std::string>{"ravelin.ini"});
}

TEST_F(SettingsFileTest, TheFileGoesToTheConfigFolderWhichIsCreatedWhenMissing)
{
    unsetenv("RAVELIN_SETTINGS");
    const std::string home = (m_dir / "home").string();
    const std::string xdg = (m_dir / "xdg").string();
    const struct {
        const char* xdgConfigHome;
        std::string file;
    } cases[] = {
        {xdg.c_str(), xdg + "/ravelin/ravelin.ini"},
        {"", home + "/.config/ravelin/ravelin.ini"},
        {"relative/config", home + "/.config/ravelin/ravelin.ini"}, // a relative folder is ignored
    };
    const char* oldHome = std::getenv("HOME");
    // Copied before setenv runs, as the pointer from getenv may not outlast a change of the
    // variable. HOME is put back by the test itself because TearDown does not touch it.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    for (const auto& c : cases) {
        setenv("XDG_CONFIG_HOME", c.xdgConfigHome, 1);
        EXPECT_EQ(platform::settingsLocation("ravelin"), c.file);
        EXPECT_EQ(platform::saveSettings("ravelin", {{"Startup", "Top", "0"}}), std::nullopt) << c.file;
        EXPECT_EQ(readText(c.file), "[Startup]\nTop=0\n");
        // The second and third cases expect the same file. Without this removal the third would
        // find the folder in place and not test that it is created.
        fs::remove_all(m_dir / "home");
    }
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(SettingsFileTest, AFailedWriteGivesTheSystemsReasonAndChangesNothing)
{
    const std::string before = "[Startup]\nTop=1\n";
    const struct {
        const char* name;
        void (*prepare)(const fs::path& dir);
        std::string settingsPath; // relative to the test's folder
        std::string reason;
    } cases[] = {
        {"a folder on the way is a file", [](const fs::path& dir) { writeText(dir / "plain", "x"); }, "plain/s.ini",
         "Not a directory"},
        {"the file is a folder", [](const fs::path& dir) { fs::create_directories(dir / "folder.ini"); }, "folder.ini",
         "it is a folder"},
        {"a link loop",
         [](const fs::path& dir) {
             fs::create_symlink("loop-b.ini", dir / "loop-a.ini");
             fs::create_symlink("loop-a.ini", dir / "loop-b.ini");
         },
         "loop-a.ini", "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        c.prepare(m_dir);
        // Inside this loop s.ini is a bystander: the store is pointed at another path, and the
        // listing taken next must be unchanged after both failed writes.
        writeText(file(), before);
        const std::set<std::string> contents = folderContents(m_dir);
        setenv("RAVELIN_SETTINGS", (m_dir / c.settingsPath).c_str(), 1);
        EXPECT_EQ(settings::writeAll({{"Startup", "Top", "2"}, {"Startup", "Left", "3"}}), c.reason) << c.name;
        EXPECT_FALSE(settings::write("Startup", "Top", "2")) << c.name;
        EXPECT_EQ(folderContents(m_dir), contents) << c.name;
    }
    // A value that cannot be kept on one line refuses the whole batch, so the file holds all or none.
    setenv("RAVELIN_SETTINGS", file().c_str(), 1);
    // Top alone would be accepted, but LastFile contains a line break. The refusal has to come
    // before anything is stored, because the file must still say Top=1.
    EXPECT_EQ(settings::writeAll({{"Startup", "Top", "2"}, {"Startup", "LastFile", "two\nlines"}}), "Invalid argument");
    EXPECT_EQ(readText(file()), before);
}

TEST_F(SettingsFileTest, AFileOrFolderTheUserCannotWriteIsLeftAlone)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write anything";
    const std::string before = "[Startup]\nTop=1\n";
    writeText(file(), before);
    // A rename needs write permission on the folder only, so a read-only file would be replaced
    // without complaint unless its own mode is respected too. The second half of the test turns
    // this round: writable file, read-only folder.
    ASSERT_EQ(::chmod(file().c_str(), 0444), 0);
    EXPECT_EQ(settings::writeAll({{"Startup", "Top", "2"}}), "Permission denied");
    EXPECT_EQ(readText(file()), before);
    ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
    ASSERT_EQ(::chmod(m_dir.c_str(), 0555), 0);
    EXPECT_EQ(settings::writeAll({{"Startup", "Top", "2"}}), "Permission denied");
    ASSERT_EQ(::chmod(m_dir.c_str(), 0755), 0);
    EXPECT_EQ(readText(file()), before);
    EXPECT_EQ(folderContents(m_dir), std::set<std::string>{"s.ini"});
}

// A writer killed at any moment leaves the old file or the new one, whole, and no lock file.
TEST_F(SettingsFileTest, AKilledWriterLeavesAWholeFile)
{
    const std::string even = "; mine\n[Startup]\nTop=0\nLeft=0\nWidth=0\n";
    const std::string odd = "; mine\n[Startup]\nTop=1\nLeft=1\nWidth=1\n";
    writeText(file(), even);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = startWriter(
            [](int i) {
                // The three keys get the same digit: i = 4 gives 0 for each, i = 5 gives 1. A file
                // with Top=1 and Left=0 would match neither text and so reveal a half-done write.
                const std::string v = std::to_string(i % 2);
                settings::writeAll({{"Startup", "Top", v}, {"Startup", "Left", v}, {"Startup", "Width", v}});
            },
            round);
        ASSERT_GT(child, 0);
        killWriter(child);
        const std::string now = readText(file());
        EXPECT_TRUE(now == even || now == odd) << now;
        for (const std::string& name : folderContents(m_dir))
            EXPECT_FALSE(name.ends_with(".lock")) << name;
    }
}

} // namespace
