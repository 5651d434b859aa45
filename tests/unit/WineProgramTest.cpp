// Which programs run through Wine, which Wine runs them, and how a helper's lines are read.
#include "SettingsFixture.h"

#include "compile/logic/WineProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(WineProgram, WindowsProgramsAreNamedByTheirEndingInAnyCase)
{
    // Just the end of the path counts, with its dot: "/x/exe" and "notes.exe.txt" fail, while a
    // bare ".exe" passes.
    const struct {
        const char* path;
        bool windows;
    } cases[] = {
        {"/opt/pbp/PBPW.EXE", true},
        {"/opt/pbp/pbc.exe", true},
        {"C:/x/Build.Bat", true},
        {"/x/MELOADER.Com", true},
        {"/usr/bin/gpasm", false},
        {"/x/notes.exe.txt", false},
        {"/x/exe", false},
        {"/x/.exe", true},
        {"/x/prog.exec", false},
        {"/x/run.cmd", false},
        {"", false},
        {"/x/a.ex", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(build::isWindowsProgram(c.path), c.windows) << c.path;
}

TEST(WineProgram, MessageNamesTheProgramTheWineAndTheDebianPackage)
{
    EXPECT_EQ(build::wineMissingMessage("/opt/pbp/PBPW.EXE", "wine"),
              "Wine is needed to run /opt/pbp/PBPW.EXE, but wine was not found.\r\r"
              "Install the Debian package \"wine\" (sudo apt install wine) and try again.");
}

TEST(WineProgram, OutputLinesKeepTheirPlaceAndLoseTheirEnds)
{
    using Lines = std::vector<std::string>;
    // The second argument fixes how many lines come back: missing ones are filled in as empty and
    // surplus ones dropped. An empty line in the middle is kept, so the third answer stays at
    // index 2.
    EXPECT_EQ(build::outputLines("Z:\\a\r\n\r\nZ:\\c\n", 3), (Lines{"Z:\\a", "", "Z:\\c"}));
    EXPECT_EQ(build::outputLines("Z:\\a", 3), (Lines{"Z:\\a", "", ""}));
    EXPECT_EQ(build::outputLines("", 2), (Lines{"", ""}));
    EXPECT_EQ(build::outputLines("a\nb\nc\n", 2), (Lines{"a", "b"}));
}

// The variable belongs to the whole process and would otherwise carry over into later tests.
class WineProgramSetting : public SettingsFixture {
protected:
    void TearDown() override
    {
        unsetenv("RAVELIN_WINE");
        SettingsFixture::TearDown();
    }
};

TEST_F(WineProgramSetting, VariableComesFirstThenTheSettingThenWine)
{
    // A value inherited from the shell that runs the tests would hide the setting.
    unsetenv("RAVELIN_WINE");
    EXPECT_EQ(settings::wineProgram(), "wine");
    writeText(file(), "[Startup]\nWineProgram=  \n");
    EXPECT_EQ(settings::wineProgram(), "wine") << "a blank setting is no setting";
    writeText(file(), "[Startup]\nWineProgram=/opt/wine-staging/bin/wine\n");
    EXPECT_EQ(settings::wineProgram(), "/opt/wine-staging/bin/wine");
    setenv("RAVELIN_WINE", "/usr/lib/wine/wine64", 1);
    EXPECT_EQ(settings::wineProgram(), "/usr/lib/wine/wine64");
    // The file still holds the path written above, which the variable had only covered; set but
    // empty, it lets that path through again.
    setenv("RAVELIN_WINE", "", 1);
    EXPECT_EQ(settings::wineProgram(), "/opt/wine-staging/bin/wine") << "an empty variable is no choice";
}

} // namespace
