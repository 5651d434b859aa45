/*
 * Feeds output lines of several compilers to ErrorLocator and checks which file and line it takes
 * from each. The tests go from the built-in patterns to whole outputs and then to patterns given
 * by the user, which are passed to the constructor as a list of expressions. A location with an
 * empty file name stands for the compiled document, and sourcePath later turns such a location
 * into a path. The last tests read the user's patterns from a settings file and hand them to a
 * locator, which covers the way from key to location.
 */
#include "compile/logic/ErrorLocation.h"
#include "SettingsFixture.h"
#include "compile/logic/Settings.h"

#include <gtest/gtest.h>

using build::ErrorLocator;
using build::SourceLine;

namespace build {
// Lets a failed comparison print the file and line instead of raw bytes. GoogleTest finds it by
// argument-dependent lookup, so it must stay in the namespace of SourceLine and not move to the
// unnamed one below.
void PrintTo(const SourceLine& where, std::ostream* out)
{
    *out << '"' << where.file << "\":" << where.line;
}
} // namespace build

namespace {

// One output line and the location expected from it; std::nullopt means that the line must give no
// location at all, which differs from a location with an empty file name.
struct Case {
    const char* output;
    std::optional<SourceLine> where;
};

// Runs each line on its own through one locator. The line is added to the failure message because
// the tables are long and the location alone would not tell which row failed.
void expectLocated(const ErrorLocator& locator, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(locator.locate(c.output), c.where) << c.output;
}

} // namespace

// Lines as gpasm 1.4.0 and gplink of Debian's gputils wrote them, byte for byte.
TEST(ErrorLocation, GputilsErrorsWarningsAndMessages)
{
    // A locator built without arguments has just the built-in patterns. The rows cover a number in
    // brackets after the severity, none at all, a drive colon before the one that ends the file
    // name, and a trailing carriage return.
    expectLocated(
        ErrorLocator(),
        {
            {"e3.asm:3:Error[113]   Symbol not previously defined: \"nowhere\"", SourceLine{"e3.asm", 3}},
            {"e3.asm:4:Warning[202] Argument out of range. Least significant bits used. 511 (0x1ff) => 255 (0xff)",
             SourceLine{"e3.asm", 4}},
            {"/tmp/ej/e3.asm:6:Error[181]   Unknown opcode: \"foo\"", SourceLine{"/tmp/ej/e3.asm", 6}},
            {"m.asm:5:Message[302] Register in operand not in bank 0. Ensure that bank bits are correct. Bank_bits = "
             "0x80, register{0x6}.",
             SourceLine{"m.asm", 5}},
            {"p.asm:3:Error[181]   Attempt to use \"local\" outside of macro.\r", SourceLine{"p.asm", 3}},
            {"bad.lkr:3:Error invalid script command (BOGUS)", SourceLine{"bad.lkr", 3}},
            {"C:\\PROJEC~1\\BLINK.ASM:12:Error[113]   Symbol not previously defined (x)",
             SourceLine{"C:\\PROJEC~1\\BLINK.ASM", 12}},
            // gplink's lines without a place, and a banner.
            {"error: Missing definition for symbol \"missing\", required by \"l.o\".", std::nullopt},
            {"message: Using default linker script \"/usr/share/gputils/lkr/16f84_g.lkr\".", std::nullopt},
            {"gpasm-1.4.0 #1107 (Jan  1 2021)", std::nullopt},
        });
}

// Lines as SDCC 4.2.0 and its preprocessor wrote them.
TEST(ErrorLocation, SdccErrorsWarningsAndPreprocessor)
{
    expectLocated(ErrorLocator(),
                  {
                      {"t.c:3: error 20: Undefined identifier 'y'", SourceLine{"t.c", 3}},
                      {"t.c:4: error 58: void function returning value", SourceLine{"t.c", 4}},
                      {"w.c:3: warning 85: in function f unreferenced local variable : 'unused'", SourceLine{"w.c", 3}},
                      {"s.c:3: syntax error: token -> 'x' ; column 3", SourceLine{"s.c", 3}},
                      {"sub/t.c:3: error 20: Undefined identifier 'y'", SourceLine{"sub/t.c", 3}},
                      {"i.c:1:21: fatal error: nothere.h: No such file or directory", SourceLine{"i.c", 1}},
                      {"pw.c:1:2: warning: #warning careful", SourceLine{"pw.c", 1}},
                      {"at 1: error 131: cannot generate code for target 'pic14'", std::nullopt},
                      {"compilation terminated.", std::nullopt},
                  });
}

// The PicBasic compilers put the line number after "Line"; the file, when they name it, anywhere.
TEST(ErrorLocation, PicBasicLineNumberedErrorsAndWarnings)
{
    expectLocated(ErrorLocator(),
                  {
                      {"ERROR Line 12: Syntax error.", SourceLine{"", 12}},
                      {"WARNING Line 7: Bad token \"!\".", SourceLine{"", 7}},
                      {"ERROR Line 5: Bad expression. (blink.pbp)", SourceLine{"blink.pbp", 5}},
                      {"Error C:\\PROJEC~1\\MAIN.BAS Line 30: Label missing", SourceLine{"C:\\PROJEC~1\\MAIN.BAS", 30}},
                      {"warning: line 4 of defs.inc redefines PORTB", SourceLine{"defs.inc", 4}},
                      {"PICBASIC PRO(TM) Compiler 2.60, (c) 1998, 2009 microEngineering Labs, Inc.", std::nullopt},
                      {"Line 12: nothing wrong here", std::nullopt},
                      {"0 errors, see line 3 of the manual", std::nullopt},
                      {"", std::nullopt},
                  });
}

TEST(ErrorLocation, LocateAllKeepsTheOrderOfTheOutput)
{
    // Line ends are CR LF, one line is empty and the last has no line end. The banner and the
    // empty line add nothing, so five lines give three locations, and the CR does not get into a
    // result.
    const std::string output = "gpasm-1.4.0 #1107 (Jan  1 2021)\r\n"
                               "e3.asm:3:Error[113]   Symbol not previously defined: \"nowhere\"\r\n"
                               "e3.asm:4:Warning[202] Argument out of range.\r\n"
                               "\r\n"
                               "e3.asm:6:Error[181]   Unknown opcode: \"foo\"";
    const std::vector<SourceLine> expected = {{"e3.asm", 3}, {"e3.asm", 4}, {"e3.asm", 6}};
    EXPECT_EQ(ErrorLocator().locateAll(output), expected);
    EXPECT_TRUE(ErrorLocator().locateAll("").empty());
}

TEST(ErrorLocation, UserPatternsNameTheirGroupsOrNumberThem)
{
    // A pattern that cannot be used must not disturb the others: six go in, two are left out, and
    // the remaining ones still match. Named groups are recognised in either order.
    const ErrorLocator locator({
        R"p(^"(?<file>[^"]+)", line (?<line>\d+):)p",
        R"p(^\[(\d+)\] (?:in )?(\S+)$)p",              // numbered: group 1 is taken for the file
        R"p(^E(?<line>\d+) )p",                        // no file group: the compiled document
        R"p(^at (?<line>\d+) in \((?<file>[^)]+)\))p", // line group first
        R"p(^broken(()p",                              // does not compile: left out
        R"p(^(?:no groups) at all)p",                  // no line group: left out
    });
    expectLocated(locator, {
                               {"\"src/led.bas\", line 14: undefined", SourceLine{"src/led.bas", 14}},
                               {"E42 bad label", SourceLine{"", 42}},
                               {"at 9 in (x[1].pbp)", SourceLine{"x[1].pbp", 9}},
                               {"[12] in main.pbp", std::nullopt}, // the "line" group holds a file name
                               {"broken(", std::nullopt},
                               {"no groups at all", std::nullopt},
                               // The built-in patterns still come first.
                               {"e3.asm:3:Error[113]   x", SourceLine{"e3.asm", 3}},
                           });
    // Groups inside a class, escaped and non-capturing ones are not counted.
    const auto named = build::userErrorPattern(R"p(a(?:b)[(]\((?<line>\d)(?<file>x))p");
    // The test stops here if the pattern was refused, since the lines below dereference the
    // result.
    ASSERT_TRUE(named);
    // In the pattern the first "(" opens a non-capturing group, the second stands in a class and
    // the third is escaped. The line group is therefore number 1 and the file group number 2, and
    // the stored expression has lost both names.
    EXPECT_EQ(named->lineGroup, 1);
    EXPECT_EQ(named->fileGroup, 2);
    EXPECT_EQ(named->expression, R"p(a(?:b)[(]\((\d)(x))p");
}

TEST(ErrorLocation, AVeryLongLineIsNoLocation)
{
    const std::string line = "e3.asm:3:Error[113] " + std::string(100000, 'x');
    EXPECT_EQ(ErrorLocator().locate(line), std::nullopt);
}

TEST(ErrorLocation, RelativeNamesResolveAgainstTheCompiledDocumentsFolder)
{
    // The path expected for a location, given the path of the compiled document. A relative name
    // is joined to that document's folder, an absolute one is kept, and an empty one gives the
    // document itself. Paths with a drive and backslashes follow the same rule whatever the
    // platform, and a document without a folder adds none.
    struct PathCase {
        SourceLine where;
        const char* compiled;
        const char* path;
    };
    const PathCase cases[] = {
        {{"e3.asm", 3}, "/home/me/my src/e3.asm", "/home/me/my src/e3.asm"},
        {{"sub/t.c", 3}, "/home/me/t.c", "/home/me/sub/t.c"},
        {{"/usr/share/x.inc", 1}, "/home/me/t.asm", "/usr/share/x.inc"},
        {{"", 12}, "/home/me/blink.pbp", "/home/me/blink.pbp"},
        {{"MAIN.BAS", 30}, "C:\\PROJEC~1\\LED.BAS", "C:\\PROJEC~1\\MAIN.BAS"},
        {{"D:\\LIB\\DEFS.INC", 4}, "C:\\PROJEC~1\\LED.BAS", "D:\\LIB\\DEFS.INC"},
        {{"blink.pbp", 5}, "blink.pbp", "blink.pbp"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(build::sourcePath(c.where, c.compiled), c.path) << c.where.file;
}

class ErrorPatternSettingTest : public SettingsFixture {};

// A settings file written by hand: the keys count from 1 up to the first one missing.
TEST_F(ErrorPatternSettingTest, PatternsAreReadFromNumberedKeysUpToTheFirstGap)
{
    // Backslashes are doubled for C++ only; the file holds single ones. The second pattern ends in
    // a blank, which has to survive the reading. Key 3 is absent, so key 4 is not reached.
    writeText(file(), "[Startup]\n"
                      "ErrorPattern1=^(?<file>[^(]+)\\((?<line>\\d+)\\) : error\n"
                      "ErrorPattern2=^E(?<line>\\d+) \n"
                      "ErrorPattern4=^never read\n");
    const std::vector<std::string> expected = {R"(^(?<file>[^(]+)\((?<line>\d+)\) : error)", R"(^E(?<line>\d+) )"};
    EXPECT_EQ(settings::errorPatterns(), expected);
    const ErrorLocator locator(settings::errorPatterns());
    // The first pattern takes everything before "(" as the file and the digits up to ")" as the
    // line, which gives led.bas and 17.
    EXPECT_EQ(locator.locate("led.bas(17) : error C2065"), (SourceLine{"led.bas", 17}));
}

TEST_F(ErrorPatternSettingTest, NoPatternsWithoutTheKeys)
{
    EXPECT_TRUE(settings::errorPatterns().empty());
}
