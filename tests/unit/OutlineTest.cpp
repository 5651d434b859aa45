/*
 * Checks how outlineOf turns program text into entries of kind, name and line, and what the
 * functions fed with those entries give back. Whole programs from a table are outlined, and
 * describe turns both the result and the expected entries into text before they are compared. The
 * tests after that outline short sources and pass the entries on to sorting, completion names and
 * definition lookup. nameAt stands apart: it takes one line of text and a caret column. Line
 * numbers count from 0 everywhere.
 */
#include "editor/logic/Outline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace editor;

namespace {

using K = OutlineKind;

struct Golden {
    const char* name;
    const char* program;
    // A label that some GOSUB names is expected as Subroutine, any other as Label. In the first
    // program blink is called and main is only the target of a GOTO. The name keeps the spelling
    // of its definition, so "gosub Flash" still lists FLASH.
    std::vector<OutlineEntry> expected;
};

// Real-looking programs with every entry the outline must show, in file order.
const Golden goldens[] = {
    {"blinker",
     "' Blink an LED on PORTB.0 with a 16F628A\n"
     "DEFINE OSC 4\n"
     "INCLUDE \"modedefs.bas\"\n"
     "\n"
     "led     VAR PORTB.0\n"
     "count1  VAR BYTE\n"
     "delay   CON 500\n"
     "\n"
     "main:\n"
     "    GOSUB blink\n"
     "    GOTO main\n"
     "\n"
     "blink:\n"
     "    HIGH led : PAUSE delay\n"
     "    LOW led : PAUSE delay ' blink: is no label here\n"
     "    RETURN\n"
     "END\n",
     {{K::Define, "OSC", 1},
      {K::Include, "modedefs.bas", 2},
      {K::Alias, "led", 4},
      {K::Variable, "count1", 5},
      {K::Constant, "delay", 6},
      {K::Label, "main", 8},
      {K::Subroutine, "blink", 12}}},
    {"serial echo with arrays, CRLF and asm",
     "DEFINE HSER_BAUD 9600\r\n"
     "DEFINE HSER_RCSTA 90h\r\n"
     "buffer VAR BYTE[16]\r\n"
     "idx    VAR WORD\r\n"
     "lowb   VAR idx.LOWBYTE\r\n"
     "CR CON 13 : LF CON 10\r\n"
     "ASM\r\n"
     "fake: movlw 0\r\n"
     "ENDASM\r\n"
     "@ nop\r\n"
     "start: HSERIN [buffer[0]]\r\n"
     "  ON buffer[0] GOSUB one, two\r\n"
     "  GOTO start\r\n"
     "one: RETURN\r\n"
     "  two:\r\n"
     "  RETURN\r\n"
     "msg = \"start: inside a string\"\r\n",
     {{K::Define, "HSER_BAUD", 0},
      {K::Define, "HSER_RCSTA", 1},
      {K::Variable, "buffer", 2},
      {K::Variable, "idx", 3},
      {K::Alias, "lowb", 4},
      {K::Constant, "CR", 5},
      {K::Constant, "LF", 5},
      {K::Label, "start", 10},
      {K::Subroutine, "one", 13},
      {K::Subroutine, "two", 14}}},
    {"PicBasic symbols, case and comments",
     "; PicBasic program\n"
     "Symbol LED = 0\n"
     "Symbol counter = B2\n"
     "include \"lcd.inc\"\n"
     "loop: gosub Flash\n"
     "' old: code\n"
     "x = 1 : y = 2\n"
     "FLASH:\n"
     "  toggle LED : return\n",
     {{K::Constant, "LED", 1},
      {K::Alias, "counter", 2},
      {K::Include, "lcd.inc", 3},
      {K::Label, "loop", 4},
      {K::Subroutine, "FLASH", 7}}},
};

std::string describe(const std::vector<OutlineEntry>& entries)
{
    // Each entry becomes one line such as "label main @8", so a single string comparison covers
    // kinds, names, lines, order and count, and a failure prints both lists readably.
    std::string out;
    for (const OutlineEntry& e : entries)
        out += std::string(outlineKindName(e.kind)) + " " + e.name + " @" + std::to_string(e.line) + "\n";
    return out;
}

class OutlineGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(OutlineGolden, listsEveryDefinitionInFileOrder)
{
    const Golden& golden = GetParam();
    EXPECT_EQ(describe(outlineOf(golden.program)), describe(golden.expected));
}

INSTANTIATE_TEST_SUITE_P(Programs, OutlineGolden, ::testing::ValuesIn(goldens),
                         [](const ::testing::TestParamInfo<Golden>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, so blanks and commas are dropped. Two
                             // programs whose names differ only in those characters would clash.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

TEST(Outline, sortsByNameIgnoringCaseAndKeepsFileOrderAmongEqualNames)
{
    const auto sorted = sortedByName(outlineOf("zed:\nAlpha CON 1\nbeta VAR BYTE\nalpha:\n"));
    EXPECT_EQ(describe(sorted), "constant Alpha @1\nlabel alpha @3\nvariable beta @2\nlabel zed @0\n");
}

TEST(Outline, namesForCompletionLeaveOutIncludesAndRepeats)
{
    // The label X repeats the variable x in another case, so only the first spelling stays. The
    // order is that of the file, not the alphabet.
    const auto names = outlineNames(outlineOf("INCLUDE \"a.inc\"\nx VAR BYTE\nmain:\nX:\nk CON 3\n"));
    EXPECT_EQ(names, (std::vector<std::string>{"x", "main", "k"}));
}

TEST(Outline, definitionIsFoundInAnyLetterCase)
{
    const auto entries = outlineOf("main:\n  GOSUB Blink\nblink:\n  RETURN\n");
    const OutlineEntry* found = definitionOf(entries, "BLINK");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->line, 2);
    EXPECT_EQ(found->kind, K::Subroutine);
    EXPECT_EQ(definitionOf(entries, "nowhere"), nullptr);
    EXPECT_EQ(definitionOf(entries, ""), nullptr);
}

struct NameCase {
    const char* line;
    // Counted from 0. The word blink covers columns 10 to 14, and 15, just past its end, still
    // finds it. Inside quotes the whole path is the name, and a number gives none.
    std::size_t column;
    const char* name;
};

TEST(Outline, nameAtTheCaret)
{
    const NameCase cases[] = {
        {"    GOSUB blink", 12, "blink"},
        {"    GOSUB blink", 15, "blink"},
        {"    GOSUB blink", 10, "blink"},
        {"    GOSUB blink", 2, ""},
        {"x = 12", 5, ""},
        {"INCLUDE \"lib/a.inc\"", 12, "lib/a.inc"},
        {"INCLUDE \"a.inc\"", 3, "INCLUDE"},
        {"HIGH led_1", 7, "led_1"},
        {"", 0, ""},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(nameAt(c.line, c.column), c.name) << c.line << " @" << c.column;
}

} // namespace
