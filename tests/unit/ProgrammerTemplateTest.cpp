// The programmer's option templates, the hex file path and the command-line split.
#include "compile/logic/ProgrammerTemplate.h"
#include "compile/logic/Settings.h"

#include <gtest/gtest.h>

using build::ProgrammerPlaceholders;

namespace {

// A double quote as a std::string, so that it can be joined with + to the literals in the tables
// below.
const std::string Q = "\"";

// Values for a document with Windows paths. Tests that need another value change their own copy.
ProgrammerPlaceholders blink()
{
    ProgrammerPlaceholders values;
    values.fileNameWinPath = "C:\\WORK\\BLINK.BAS";
    values.hexFileWinPath = "C:\\WORK\\BLINK.hex";
    values.deviceName = "16F84";
    values.serialPort = "/dev/ttyUSB1";
    // The short paths are functions and not strings, so their cost arises only if a template asks
    // for them.
    values.fileNameDosPath = [] { return std::string("C:\\WORK\\BLINK~1.BAS"); };
    values.hexFileDosPath = [] { return std::string("C:\\WORK\\BLINK~1.HEX"); };
    return values;
}

struct ExpandCase {
    std::string options;
    std::string expected;
};

TEST(ProgrammerTemplate, ExpandsEachPlaceholderInAnyLetterCase)
{
    // An unknown name between braces, or none at all, expands to nothing, while a brace that is
    // never closed stays as text. In "{{DeviceName}}" the name runs from the first { to the first
    // }, which makes it "{DeviceName"; that is unknown and vanishes, and the last } is left.
    const ExpandCase cases[] = {
        {*settings::programmerDefaultOptions(0), "-dPIC16F84 " + Q + "C:\\WORK\\BLINK.hex" + Q},
        {*settings::programmerDefaultOptions(1), Q + "C:\\WORK\\BLINK.hex" + Q},
        {"/p{devicename} /f{FileNameWinPath} {Other}", "/p16F84 /fC:\\WORK\\BLINK.BAS "},
        {"{FILENAMEDOSPATH}|{hexfiledospath}", "C:\\WORK\\BLINK~1.BAS|C:\\WORK\\BLINK~1.HEX"},
        {"{HexFileWinPath}{DeviceName}", "C:\\WORK\\BLINK.hex16F84"},
        {"-t {DeviceNameLower} -p p{devicenamelower} {DEVICENAME}", "-t 16f84 -p p16f84 16F84"},
        {"-c {SerialPort} -c{serialport}", "-c /dev/ttyUSB1 -c/dev/ttyUSB1"},
        {"no placeholder here", "no placeholder here"},
        {"-d{DeviceName", "-d{DeviceName"},
        {"{DeviceName}{DeviceName", "16F84{DeviceName"},
        {"a}b{}c", "a}bc"},
        {"{{DeviceName}}", "}"},
        {"{Device Name}", ""},
        {"", ""},
    };
    for (const ExpandCase& c : cases)
        EXPECT_EQ(build::expandTemplate(c.options, blink()), c.expected) << c.options;
}

TEST(ProgrammerTemplate, ValuesAreInsertedAsTheyAreAndNeverExpandedAgain)
{
    ProgrammerPlaceholders values = blink();
    // The value looks like a placeholder and also holds an open brace. A second pass over the
    // result would replace the first and could join the second with the text that follows.
    values.fileNameWinPath = "C:\\{DeviceName}\\x{.bas";
    EXPECT_EQ(build::expandTemplate("{FileNameWinPath} {DeviceName}", values), "C:\\{DeviceName}\\x{.bas 16F84");
}

TEST(ProgrammerTemplate, AsksForShortPathsOnlyWhenTheTemplateNamesThem)
{
    int asked = 0;
    ProgrammerPlaceholders values = blink();
    // Counts the calls through a reference to asked, which must therefore outlive values.
    values.hexFileDosPath = [&asked] {
        ++asked;
        return std::string();
    };
    EXPECT_EQ(build::expandTemplate("{HexFileWinPath}", values), "C:\\WORK\\BLINK.hex");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(build::expandTemplate("[{HexFileDosPath}]", values), "[]");
    EXPECT_EQ(asked, 1);
}

TEST(ProgrammerTemplate, HexFileIsTheNameWithItsLastExtensionReplaced)
{
    // Only a dot after the last separator starts an extension: the dot in WORK.V2 belongs to the
    // folder, so .hex is added to BLINK. A name that is all extension, .pbp, becomes .hex, and a
    // dot at the very end is replaced, not doubled.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\WORK\\BLINK.BAS", "C:\\WORK\\BLINK.hex"},
        {"C:\\WORK\\BLINK.OLD.BAS", "C:\\WORK\\BLINK.OLD.hex"},
        {"C:\\WORK.V2\\BLINK", "C:\\WORK.V2\\BLINK.hex"},
        {"C:\\WORK\\.pbp", "C:\\WORK\\.hex"},
        {"BLINK.pbp", "BLINK.hex"},
        {"blink.v2.pbp", "blink.v2.hex"},
        {"/home/me/my.dir/blink.v2.pbp", "/home/me/my.dir/blink.v2.hex"},
        {"/home/me/my.dir/blink", "/home/me/my.dir/blink.hex"},
        {"/home/me/blink.", "/home/me/blink.hex"},
    };
    for (const auto& [document, hex] : cases)
        EXPECT_EQ(build::hexFilePath(document, "\\/"), hex) << document;
    // With / as the only separator a backslash is an ordinary character of a folder name and comes
    // through unchanged.
    EXPECT_EQ(build::hexFilePath("/home/me/a\\b.c/blink", "/"), "/home/me/a\\b.c/blink.hex");
}

TEST(ProgrammerTemplate, TrimsBlanksOnly)
{
    EXPECT_EQ(build::trimBlanks("  a b  "), "a b");
    // A tab is no blank here, though splitCommandLine below does part words at tabs.
    EXPECT_EQ(build::trimBlanks("\ta\t"), "\ta\t");
    EXPECT_EQ(build::trimBlanks("   "), "");
}

struct SplitCase {
    std::string line;
    std::vector<std::string> words;
};

TEST(ProgrammerTemplate, SplitsACommandLineAsWindowsProgramsDo)
{
    // A backslash is special only in front of a quote: \" gives a quote, \\\" a backslash and a
    // quote, and in "C:\my dir\\" the pair gives one backslash and the quote closes. Two quotes
    // inside a quoted part stand for one, an empty pair is an empty word, and an unclosed quote
    // runs to the end. Shell characters such as ; and $( are plain text.
    const SplitCase cases[] = {
        {"pk2cmd -PPIC16F84 -M", {"pk2cmd", "-PPIC16F84", "-M"}},
        {"  a \t b  ", {"a", "b"}},
        {"-f\"/tmp/my dir/blink.hex\"", {"-f/tmp/my dir/blink.hex"}},
        {"\"/tmp/x; touch pwned.hex\" $(touch pwned) `id`", {"/tmp/x; touch pwned.hex", "$(touch", "pwned)", "`id`"}},
        {"\"\" x", {"", "x"}},
        {"\"a \"\"b\"\" c\"", {"a \"b\" c"}},
        {"C:\\dir\\ \"C:\\my dir\\\\\" x", {"C:\\dir\\", "C:\\my dir\\", "x"}},
        {"a\\\"b \\\\\\\"c", {"a\"b", "\\\"c"}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"", {}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(build::splitCommandLine(c.line), c.words) << c.line;
}

} // namespace
