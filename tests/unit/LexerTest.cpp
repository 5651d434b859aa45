/*
 * Checks how the lexer splits text into runs of one class and how it looks up keywords. Table
 * cases render the runs as readable strings, where 0 is whitespace, 2 a plain word, 3 a number, 6
 * a comment, 7 a string and 10 plus n keyword group n. A last test feeds generated bytes and
 * checks only what must hold for any input.
 */
#include "components/logic/Lexer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace components;

namespace {

LanguageDefinition picLanguage()
{
    LanguageDefinition lang;
    lang.lineComment1 = "'";
    lang.lineComment2 = ";";
    lang.stringDelimiter = "\"";
    lang.keywords[0] = {"@", "High", "GoTo", "PORTB"};
    // The phrase and its first word are both entries, so the lexer has to prefer the longer match
    // where the whole phrase is there.
    lang.keywords[1] = {"DEFINE", "ADC_SAMPLEUS 50", "ADC_SAMPLEUS"};
    lang.keywords[5] = {"BIN16"};
    return lang;
}

// Renders the runs as "class:text|class:text" for readable expectations.
std::string render(const std::string& text, const std::vector<TokenRun>& runs)
{
    std::string out;
    std::size_t pos = 0;
    for (const TokenRun& run : runs) {
        if (!out.empty())
            out += '|';
        // The runs carry no positions; each one starts where the one before ended.
        out += std::to_string(run.tokenClass) + ":" + text.substr(pos, run.length);
        pos += run.length;
    }
    return out;
}

struct LexCase {
    const char* text;
    const char* expected;
};

class LexerCases : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexerCases, SplitsIntoClasses)
{
    const Lexer lexer(picLanguage());
    const std::string text = GetParam().text;
    const auto runs = lexer.lex(text);
    EXPECT_EQ(render(text, runs), GetParam().expected);
    // Needed besides the rendered string: substr stops at the end of the text, so a last run that
    // is too long would still render as expected.
    std::size_t total = 0;
    for (const auto& run : runs)
        total += run.length;
    EXPECT_EQ(total, text.size());
}

// The phrase counts only when its last word ends there: "ADC_SAMPLEUS 50" is one run of class 11,
// but 500 and 50x leave ADC_SAMPLEUS alone followed by a number. A quote mark inside a string
// opens no comment, and an unclosed string stops at the line end. The number 1.5 is one run,
// whereas in x1.5 the word takes x1 and the dot stands apart.
INSTANTIATE_TEST_SUITE_P(
    Lines, LexerCases,
    ::testing::Values(LexCase{"high PORTB.0", "10:high|0: |10:PORTB|4:.|3:0"},
                      LexCase{"HIGH High hIgH", "10:HIGH|0: |10:High|0: |10:hIgH"},
                      LexCase{"loop: GoTo loop ' back", "2:loop|4::|0: |10:GoTo|0: |2:loop|0: |6:' back"},
                      LexCase{"x = $FF + %101 ; note", "2:x|0: |4:=|0: |3:$FF|0: |4:+|0: |3:%101|0: |6:; note"},
                      LexCase{"s = \"it's\" 'c", "2:s|0: |4:=|0: |7:\"it's\"|0: |6:'c"},
                      LexCase{"\"open\nHigh", "7:\"open|0:\n|10:High"},
                      LexCase{"' c\r\nHigh\rx", "6:' c|0:\r\n|10:High|0:\r|2:x"}, LexCase{"@ nop", "10:@|0: |2:nop"},
                      LexCase{"DEFINE ADC_SAMPLEUS 50", "11:DEFINE|0: |11:ADC_SAMPLEUS 50"},
                      LexCase{"DEFINE ADC_SAMPLEUS 500 High", "11:DEFINE|0: |11:ADC_SAMPLEUS|0: |3:500|0: |10:High"},
                      LexCase{"adc_sampleus 50x", "11:adc_sampleus|0: |3:50|2:x"},
                      LexCase{"BIN16 BIN17 x1.5 1.5", "15:BIN16|0: |2:BIN17|0: |2:x1|4:.|3:5|0: |3:1.5"},
                      LexCase{"# \xC3\xA9 $ %2", "5:#|0: |5:\xC3\xA9|0: |5:$|0: |5:%|3:2"}, LexCase{"", ""}));

TEST(Lexer, EmptyLanguageHasNoKeywordsNoComments)
{
    const Lexer lexer;
    // Without a definition the apostrophe opens no comment and gets class 5 like other stray
    // characters.
    EXPECT_EQ(render("High ' x", lexer.lex("High ' x")), "2:High|0: |5:'|0: |2:x");
}

TEST(Lexer, FirstGroupHoldingAWordWins)
{
    LanguageDefinition lang;
    lang.keywords[3] = {"AND"};
    lang.keywords[4] = {"and"};
    const Lexer lexer(lang);
    // Group 3 gives 10 + 3 = 13; the same word in group 4 is never reached.
    EXPECT_EQ(lexer.classifyWord("And"), 13);
    EXPECT_EQ(lexer.classifyWord("Other"), Symbol);
}

} // namespace

namespace {

// Any bytes at all: the runs cover the text exactly, none is empty and neighbours differ in class.
TEST(Lexer, RandomBytesAreCoveredExactly)
{
    const Lexer lexer(picLanguage());
    std::uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    const std::string alphabet = "HIGHportb DEFINE ADC_SAMPLEUS 50 '\";\r\n\t$%@.0123456789\xC3\xA9\xFF";
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const std::size_t length = next() % 200;
        for (std::size_t i = 0; i < length; ++i)
            text += (next() % 4 == 0) ? static_cast<char>(next() % 256) : alphabet[next() % alphabet.size()];
        const auto runs = lexer.lex(text);
        std::size_t total = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            ASSERT_GT(runs[i].length, 0u);
            ASSERT_GE(runs[i].tokenClass, 0);
            ASSERT_LT(runs[i].tokenClass, TokenClassCount);
            if (i > 0) {
                // Neighbours of one class must already be merged into a single run.
                ASSERT_NE(runs[i].tokenClass, runs[i - 1].tokenClass);
            }
            total += runs[i].length;
        }
        ASSERT_EQ(total, text.size()) << round;
    }
}

} // namespace
