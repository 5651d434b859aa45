/*
 * Checks the named settings that sit on top of the store: the defaults given when a key is absent,
 * the keys that depend on the programmer type, and lastFile, which is worked out from another key.
 * The tests on the fixture store values through settings::write or edit the file directly, then
 * ask the getters, which must see the file as it is at that moment. The two SettingsNumbers tests
 * touch no file: they turn text into numbers and a compiler type into a dialect.
 */
#include "compile/logic/Settings.h"
#include "SettingsFixture.h"
#include "editor/logic/DocumentSettings.h"
#include "platform/Platform.h"
#include "workspace/logic/Dialect.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class SettingsTest : public SettingsFixture {};

// No settings file exists yet, so each value here is a default. The paths under /opt/tallowby
// follow the program folder set by the fixture, while MPLAB has a fixed path of its own. lastFile
// lies in the documents folder that the fixture names in user-dirs.dirs.
TEST_F(SettingsTest, DefaultsOfAFreshInstallation)
{
    EXPECT_EQ(settings::compilerType(), "0");
    EXPECT_EQ(settings::compilerPathName(), "/opt/tallowby/PBPW.EXE");
    EXPECT_EQ(settings::compilerPathName1(), "/opt/tallowby/PBC.EXE");
    EXPECT_EQ(settings::compilerCommandLineOptions(), "");
    EXPECT_EQ(settings::dosWindow(), "1");
    EXPECT_EQ(settings::autoCloseCW(), "1");
    EXPECT_EQ(settings::autoCloseCWTime(), "5");
    EXPECT_EQ(settings::programmerType(), "0");
    EXPECT_EQ(settings::programmerPathName(0), "/opt/tallowby/EPICWIN.EXE");
    EXPECT_EQ(settings::programmerPathName(1), "/opt/tallowby/Meloader.exe");
    EXPECT_EQ(settings::programmerPathName(2), "C:\\Program Files\\MPLAB\\MPLAB.EXE");
    EXPECT_EQ(settings::programmerPathName(3), "/opt/tallowby/PicProgrammer.exe");
    EXPECT_EQ(settings::programmerCommandLineOptions(0), "-dPIC{DeviceName} \"{HexFileWinPath}\"");
    EXPECT_EQ(settings::programmerCommandLineOptions(0)->size(), 36u);
    EXPECT_EQ(settings::programmerCommandLineOptions(1), "\"{HexFileWinPath}\"");
    EXPECT_EQ(settings::programmerCommandLineOptions(2), "");
    EXPECT_EQ(settings::fontName(), "Courier");
    EXPECT_EQ(settings::lastFile(), (documents() / "Untitled.pbp").string());
}

TEST_F(SettingsTest, ProgrammerTypesKeepTheirOwnKeys)
{
    ASSERT_TRUE(settings::write(settings::Startup, settings::programmerKeys(1)->pathKey, "/usr/bin/loader"));
    EXPECT_EQ(settings::programmerPathName(1), "/usr/bin/loader");
    EXPECT_EQ(settings::programmerPathName(0), "/opt/tallowby/EPICWIN.EXE");
    // The digit in a key is not the type: type 2 keeps its path under ProgrammerPathName1.
    EXPECT_STREQ(settings::programmerKeys(2)->pathKey, "ProgrammerPathName1");
    EXPECT_STREQ(settings::programmerKeys(3)->optionsKey, "ProgrammerCommandLineOptionsOther");
}

TEST_F(SettingsTest, AProgrammerTypeOutsideZeroToThreeHasNoKeysAndNoDefaults)
{
    // Type 0's own keys are stored, so a fallback to them would show.
    ASSERT_TRUE(settings::write(settings::Startup, "ProgrammerPathName", "/usr/bin/epic"));
    ASSERT_TRUE(settings::write(settings::Startup, "ProgrammerCommandLineOptions", "-x"));
    for (const int type : {-1, 4, 7}) {
        EXPECT_EQ(settings::programmerKeys(type), std::nullopt) << type;
        EXPECT_EQ(settings::programmerDefaultPath(type), std::nullopt) << type;
        EXPECT_EQ(settings::programmerDefaultOptions(type), std::nullopt) << type;
        EXPECT_EQ(settings::programmerPathName(type), std::nullopt) << type;
        EXPECT_EQ(settings::programmerCommandLineOptions(type), std::nullopt) << type;
    }
    EXPECT_EQ(settings::programmerPathName(0), "/usr/bin/epic");
    EXPECT_EQ(settings::programmerCommandLineOptions(3), "");
}

TEST_F(SettingsTest, ValuesAreReadAtUseNotCached)
{
    settings::write(settings::Startup, settings::SourceCodePath, "/src");
    EXPECT_EQ(settings::lastFile(), "/src/Untitled.pbp");
    // Another program (or the user) edits the file between two reads.
    std::ofstream(file()) << "[Startup]\nSourceCodePath=/elsewhere\n";
    // The ofstream above is a temporary that closes at the end of its statement, so its text is in
    // the file before this read.
    EXPECT_EQ(settings::lastFile(), "/elsewhere/Untitled.pbp");
}

TEST_F(SettingsTest, TextsWithSpecialCharactersRoundTrip)
{
    for (const std::string value :
         {"&1 /home/me/a, b.pbp", "C:\\PBP\\PBPW.EXE", "-dPIC{DeviceName} \"{x}\"", " lead"}) {
        ASSERT_TRUE(settings::write(settings::Startup, "File1", value));
        EXPECT_EQ(settings::read(settings::Startup, "File1", "?"), value);
    }
}

TEST(SettingsNumbers, StrictIntegerConversion)
{
    const struct {
        const char* text;
        std::optional<long long> value;
    } cases[] = {
        {"0", 0},
        {"-60", -60},
        {" 12 ", 12},
        {"+7", 7},
        {"2.5", 2},
        {"3.5", 4},
        {"-2147483643", -2147483643LL},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1e3", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings::toInteger(c.text), c.value) << c.text;
    // The lenient counterpart of toInteger: it takes the number at the start and ignores the rest.
    // With no number there it gives 0, so "x" and "0" cannot be told apart by the result.
    EXPECT_EQ(settings::leadingNumber("12abc"), 12);
    EXPECT_EQ(settings::leadingNumber("x"), 0);
}

TEST(SettingsNumbers, DialectFromCompilerType)
{
    EXPECT_TRUE(workspace::pbpModeFromCompilerType("0"));
    EXPECT_FALSE(workspace::pbpModeFromCompilerType("1"));
    EXPECT_FALSE(workspace::pbpModeFromCompilerType("2"));
    EXPECT_TRUE(workspace::pbpModeFromCompilerType("x")); // not a number: the step fails, PicBasic Pro stays
}

} // namespace
