// Every program the user or the system names (compiler, programmer, terminal, Wine, System Info,
// the desktop's opener) is found by one rule: a name with a folder is its own path, a bare name is
// the first regular file of that name in a PATH folder, and an empty PATH entry names no folder.
#include "SettingsFixture.h"

#include "compile/logic/CompileSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char ListSeparator = platform::isWindows ? ';' : ':';

// PATH and the working folder belong to the whole process, so the fixture saves both before a test
// and restores them afterwards; otherwise one test would change the look-ups of the next.
class FindProgramTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        const char* path = std::getenv("PATH");
        // The value is copied because setenv may invalidate the pointer that getenv returned. A
        // PATH that was not set comes back as an empty one.
        m_path = path ? path : "";
        m_workingDirectory = std::filesystem::current_path();
    }
    void TearDown() override
    {
        // The working folder is restored first, since a test may have moved into a folder of the
        // fixture. The base class goes last, the reverse of SetUp.
        std::filesystem::current_path(m_workingDirectory);
        setenv("PATH", m_path.c_str(), 1);
        SettingsFixture::TearDown();
    }

    // A folder of this test's own, created.
    std::string folder(const std::string& name) const
    {
        const std::filesystem::path dir = file().parent_path() / name;
        std::filesystem::create_directories(dir);
        return dir.string();
    }
    static std::string in(const std::string& dir, const std::string& name)
    {
        return dir + platform::pathSeparator + name;
    }
    // A file that names a program; no execute bit, which the start checks, not the look-up.
    static std::string program(const std::string& dir, const std::string& name)
    {
        writeText(in(dir, name), "#!/bin/sh\n");
        return in(dir, name);
    }
    // Joins the folders with separators and keeps empty ones: {"", "/a", ""} becomes ":/a:" where
    // the separator is a colon. An empty list gives an empty PATH.
    static void searchPath(const std::vector<std::string>& folders)
    {
        std::string value;
        for (std::size_t i = 0; i < folders.size(); ++i)
            value += (i ? std::string(1, ListSeparator) : std::string()) + folders[i];
        setenv("PATH", value.c_str(), 1);
    }

private:
    std::string m_path;
    std::filesystem::path m_workingDirectory;
};

TEST_F(FindProgramTest, ANameIsItsPathOrTheFirstFileOfThatNameOnPath)
{
    const std::string tools = folder("tools");
    const std::string more = folder("more tools");
    const std::string empty = folder("empty");
    const std::string shadow = folder("shadow");
    const std::string mycc = program(tools, "mycc");
    program(more, "mycc");
    program(more, "other");
    // A folder that bears the program's name, to show that the look-up passes over it and goes on
    // to the next PATH entry.
    std::filesystem::create_directories(in(shadow, "mycc"));
    // The folder "gone" exists, but "nowhere" in it is not created, so this PATH entry names no
    // folder.
    const std::string missing = in(folder("gone"), "nowhere");

    struct Case {
        const char* what;
        std::vector<std::string> path;
        std::string name;
        std::optional<std::string> found;
    };
    // Two folders hold mycc, so the order of PATH decides which path is expected. The row "a path
    // is itself" leaves tools out of PATH, so its result cannot come from a search there.
    const Case cases[] = {
        {"empty entries and folders without it come first", {"", missing, empty, "", tools, more}, "mycc", mycc},
        {"a folder of that name is no program", {shadow, tools}, "mycc", mycc},
        {"the first of two folders that hold it", {more, tools}, "mycc", in(more, "mycc")},
        {"a later folder", {tools, more}, "other", in(more, "other")},
        {"on no folder of PATH", {tools, more}, "nocc", std::nullopt},
        {"no name", {tools}, "", std::nullopt},
        {"a path is itself", {more}, mycc, mycc},
        {"a path to no file", {tools}, in(tools, "nocc"), std::nullopt},
        {"a path to a folder", {}, in(shadow, "mycc"), std::nullopt},
        {"no PATH folders at all", {}, "mycc", std::nullopt},
    };
    for (const Case& c : cases) {
        searchPath(c.path);
        EXPECT_EQ(platform::findProgram(c.name), c.found) << c.what;
    }
}

TEST_F(FindProgramTest, AnEmptyPathEntryIsNotTheWorkingFolder)
{
    // Both programs lie in the working folder, and PATH has an empty entry at each end. A look-up
    // that took an empty entry for the working folder would find mycc.
    const std::string here = folder("here");
    program(here, "mycc");
    program(here, "xterm");
    std::filesystem::current_path(here);
    searchPath({"", folder("empty"), ""});
    EXPECT_EQ(platform::findProgram("mycc"), std::nullopt);
    EXPECT_TRUE(settings::terminalCommand().empty());
}

TEST_F(FindProgramTest, TheTerminalIsTheFirstKnownOneThatLookUpFinds)
{
    const std::string tools = folder("tools");
    // Both terminals lie in the same folder, so PATH cannot decide between them; konsole wins by
    // its place in the list of known terminals.
    program(tools, "xfce4-terminal");
    program(tools, "konsole");
    searchPath({"", folder("empty"), tools});
    EXPECT_EQ(settings::terminalCommand(), (std::vector<std::string>{"konsole", "-e"}));
    // A command in the settings replaces the look-up and is split at blanks, except inside quotes,
    // so the folder with a blank in its name stays in one argument. The test creates no such
    // program.
    writeText(file(), "[Startup]\nTerminalCommand=\"/opt/my term/term\" --hold -e\n");
    EXPECT_EQ(settings::terminalCommand(), (std::vector<std::string>{"/opt/my term/term", "--hold", "-e"}));
}

} // namespace
