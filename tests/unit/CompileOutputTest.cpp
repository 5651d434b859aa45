/*
 * Checks what is read out of the compiler's output: the version text, whether an error is
 * reported, and what happens next given the auto-close setting. The functions take plain text and
 * values, so no compiler runs. Number formatting and the choice of a terminal are tested
 * alongside.
 */
#include "compile/logic/CompileOutput.h"
#include "compile/logic/CompileSettings.h"

#include <gtest/gtest.h>

using build::AfterResult;

TEST(CompileOutput, VersionLineRule)
{
    struct Case {
        const char* output;
        std::optional<std::string> version;
    };
    // The length comes from the first comma of the whole output, counted from 1, plus one. In the
    // first row the comma is character 31, so 32 characters are kept, the blank after it included.
    // The result is in upper case.
    const Case cases[] = {
        {"PICBASIC PRO(TM) Compiler 2.47, (c) 1998, 2006\r\nmore", "PICBASIC PRO(TM) COMPILER 2.47, "},
        {"no banner here", std::nullopt},
        {"", std::nullopt},
        // The first "," precedes "PICBASIC": only c + 1 characters from PICBASIC on.
        {"a,b PicBasic Pro compiler", "PIC"},
        // No comma: c is 0, one character.
        {"x PicBasic", "P"},
        // Fewer characters when the text ends first.
        {"PicBasic Pro 1.0                          ,", "PICBASIC PRO 1.0                          ,"},
        // Near misses before it, and a word cut off at the end.
        {"PICBASIpicbasiPiCbAsIc 2.60, x", "PICBASIC 2.60, X"},
        {"words, then PICBASI", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(build::versionLine(c.output), c.version) << c.output;
}

// The word is searched for as bare text, so "errors: 0" counts as an error too. A line end inside
// it breaks the match, and a failed start as in "erroERRORx" must not hide the real one.
TEST(CompileOutput, ErrorScanIgnoresLetterCase)
{
    struct Case {
        const char* output;
        bool error;
    };
    const Case cases[] = {
        {"ok\r\nERROR[113] x.asm 3 : Symbol not previously defined (foo)\r\n", true},
        {"line one\nsome Error here\n", true},
        {"errors: 0\n", true},
        {"clean\r\nwarnings 0\r\n", false},
        {"ERR\r\nOR", false},
        {"erroERRORx", true},
        {"ERRO", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(build::reportsError(c.output), c.error) << c.output;
}

TEST(CompileOutput, NextStepFromAutoCloseSetting)
{
    struct Case {
        bool error;
        const char* autoClose;
        AfterResult after;
    };
    // The setting is read as a leading number: "1abc" is 1 and "x" is 0. Only 1 starts the
    // countdown after a clean run, while after an error a value other than 0 cancels it.
    const Case cases[] = {
        {false, "1", AfterResult::CountDown},    {true, "1", AfterResult::CancelAutoClose},
        {false, "0", AfterResult::Nothing},      {true, "0", AfterResult::Nothing},
        {false, "2", AfterResult::Nothing},      {true, "2", AfterResult::CancelAutoClose},
        {false, "1abc", AfterResult::CountDown}, {true, "x", AfterResult::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(build::afterResult(c.error, c.autoClose), c.after) << c.error << " " << c.autoClose;
}

// The blank stands where the minus sign would be.
TEST(CompileOutput, NumbersTakeABlankUnlessNegative)
{
    EXPECT_EQ(build::signedNumber(5), " 5");
    EXPECT_EQ(build::signedNumber(0), " 0");
    EXPECT_EQ(build::signedNumber(-1), "-1");
}

TEST(CompileSettingsTerminal, FirstKnownTerminalOnPath)
{
    // With both present xterm wins, so the order is fixed by the function and not by the caller.
    // The words returned go in front of the command to run.
    EXPECT_EQ(settings::firstTerminal([](const std::string& n) { return n == "xterm" || n == "konsole"; }),
              (std::vector<std::string>{"xterm", "-e"}));
    EXPECT_EQ(settings::firstTerminal([](const std::string& n) { return n == "gnome-terminal"; }),
              (std::vector<std::string>{"gnome-terminal", "--wait", "--"}));
    // With no known terminal the list is empty, which a caller must check for before using its
    // first word.
    EXPECT_TRUE(settings::firstTerminal([](const std::string&) { return false; }).empty());
}
