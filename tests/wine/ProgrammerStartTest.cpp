// The device programmer started through CreateProcess with its option template expanded; the
// stand-in programmer records the command line it was given.
#include "compile/ProgrammerRequest.h"
#include "compile/logic/CompileScript.h"
#include "platform/Paths.h"
#include "support/WineFolder.h"

namespace {

class ProgrammerStartTest : public winetest::WineFolder {
protected:
    void SetUp() override
    {
        WineFolder::SetUp();
        winetest::setEnvironment("RAVELIN_SETTINGS", path("settings.ini"));
    }
    void TearDown() override
    {
        winetest::setEnvironment("RAVELIN_SETTINGS", std::nullopt);
        WineFolder::TearDown();
    }

    static std::string shortName(const std::string& p)
    {
        return build::StripNull(platform::shortPathName(p).value_or(""));
    }
};

TEST_F(ProgrammerStartTest, TheExpandedTemplateIsTheCommandLineTheProgrammerGets)
{
    const std::string programmer = copyStandin("Programmer Tools é\\EPICWIN.EXE");
    const std::string document = writeFile("Projets 中\\blink led.pbp", "HIGH 0\r\n");
    const std::string hex = writeFile("Projets 中\\blink led.hex", ":00000001FF\r\n");
    const std::string record = path("command line.txt");
    writeFile("settings.ini", "[Startup]\r\nProgrammerType=0\r\nProgrammerPathName=" + programmer +
                                  "\r\nProgrammerCommandLineOptions=\"-record:" + record +
                                  "\" /p{DEVICENAME} \"{FILENAMEWINPATH}\" {HEXFILEDOSPATH}\r\n");

    const platform::ProcessRequest request = build::programmerRequest(shortName, document, "16F628A", 0);
    const std::string expected =
        programmer + " \"-record:" + record + "\" /p16F628A \"" + document + "\" " + shortName(hex);
    EXPECT_EQ(request.commandLine, expected);
    EXPECT_EQ(request.workingDirectory, root() + "\\Programmer Tools é");

    const platform::StartResult started = platform::systemLauncher().start(request, platform::StartMode::Normal);
    ASSERT_TRUE(started.process) << started.error;
    ASSERT_TRUE(winetest::waitForEnd(*started.process));
    // Windows hands the line over as it was given; Wine puts quotes round a program name with blanks
    // that it had to find by trying each blank in turn. The words the programmer gets are the same.
    const std::string quoted = "\"" + programmer + "\"" + expected.substr(programmer.size());
    const std::string recorded = winetest::readFile(record).value_or("");
    EXPECT_TRUE(recorded == expected || recorded == quoted) << recorded;
}

TEST_F(ProgrammerStartTest, AMissingProgrammerIsReportedBeforeAnythingStarts)
{
    makeFolder("Programmer Tools");
    const std::string programmer = path("Programmer Tools\\EPICWIN.EXE");
    writeFile("settings.ini", "[Startup]\r\nProgrammerType=0\r\nProgrammerPathName=" + programmer + "\r\n");
    try {
        build::programmerRequest(shortName, path("a.pbp"), "16F84", 0);
        ADD_FAILURE() << "no failure";
    } catch (const build::LaunchFailure& failure) {
        EXPECT_EQ(failure.message, "Launch Programmer Error! \r\r" + programmer + " not found!");
    }
}

} // namespace
