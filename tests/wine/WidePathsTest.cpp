// Every text crosses the platform interface as UTF-8: names with "é" and with CJK letters reach the
// wide Win32 functions and come back unchanged.
#include "platform/Disks.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "support/WineFolder.h"

#include <algorithm>

namespace {

using WidePathsTest = winetest::WineFolder;

// Both names hold a blank. "é" exists in the Western ANSI code page and the CJK letters do not, so
// a narrow call anywhere on the way would spoil at least one of them.
const std::vector<std::string> Names = {"Café é", "中文 フォルダ"};

TEST_F(WidePathsTest, FilesAreWrittenReadAndListedByTheirOwnNames)
{
    for (const std::string& name : Names) {
        const std::string folder = makeFolder(name);
        const std::string file = folder + "\\" + name + ".pbp";
        ASSERT_EQ(platform::replaceFile(file, "first").fault, platform::FileFault::None) << file;
        // The first call creates the file and the second replaces it. The single entry listed
        // below then shows that replacing leaves no second file behind.
        ASSERT_EQ(platform::replaceFile(file, "second\r\n").fault, platform::FileFault::None) << file;
        const platform::FileResult read = platform::readRegularFile(file);
        EXPECT_EQ(read.fault, platform::FileFault::None) << read.reason;
        EXPECT_EQ(read.bytes, "second\r\n");

        const auto entries = platform::listFolder(folder);
        ASSERT_TRUE(entries);
        ASSERT_EQ(entries->size(), 1u);
        EXPECT_EQ(entries->front().name, name + ".pbp");
        EXPECT_FALSE(entries->front().isFolder);
    }
    // The loop has already made the "Café é" folder, so only the file itself is missing here.
    EXPECT_EQ(platform::readRegularFile(path("Café é\\missing.pbp")).fault, platform::FileFault::NotFound);
}

TEST_F(WidePathsTest, TheProgramKnowsItsFolderNameAndDocumentOutsideAscii)
{
    for (const std::string& name : Names) {
        const std::string program = copyStandin("Programme " + name + "\\" + name + " tool.exe");
        const std::string where = path(name + " where.txt");
        winetest::setEnvironment("RAVELIN_STANDIN_WHERE", where);
        platform::ProcessRequest request;
        request.program = program;
        // The program is quoted but the document is not: its blanks must survive because the whole
        // text after the program name is taken as one document.
        request.commandLine = "\"" + program + "\" mon document " + name + ".pbp";
        request.workingDirectory = root();
        const platform::StartResult started = platform::systemLauncher().start(request, platform::StartMode::Hidden);
        // A process receives its copy of the environment when it is created, so the variable can
        // go as soon as start returns, before the assertions that may leave the test early.
        winetest::setEnvironment("RAVELIN_STANDIN_WHERE", std::nullopt);
        ASSERT_TRUE(started.process) << started.error;
        ASSERT_TRUE(winetest::waitForEnd(*started.process));
        // Three lines are expected: the program's folder, its name without ".exe", and the
        // document made absolute against the working directory, e.g. root() + "\\mon document Café
        // é.pbp".
        EXPECT_EQ(winetest::readFile(where), root() + "\\Programme " + name + "\n" + name + " tool\n" + root() +
                                                 "\\mon document " + name + ".pbp\n");
    }
}

TEST_F(WidePathsTest, EnvironmentValuesAreUtf8)
{
    winetest::setEnvironment("RAVELIN_WIDE_TEST", "C:\\Données\\中文");
    EXPECT_EQ(platform::environmentValue("RAVELIN_WIDE_TEST"), "C:\\Données\\中文");
    // Removing the variable must give no value at all, not an empty text.
    winetest::setEnvironment("RAVELIN_WIDE_TEST", std::nullopt);
    EXPECT_FALSE(platform::environmentValue("RAVELIN_WIDE_TEST"));
}

} // namespace
