/*
 * Checks that the lexer's two outputs agree: lex returns runs of a class and a length, classify
 * writes one class per byte into a caller's buffer. The tests spell the runs out byte by byte and
 * compare them with that buffer, first for chosen words and then for generated text. The language
 * is built to strain the keyword lookup with long words, phrases and odd bytes.
 */
#include "components/logic/Lexer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace components;

namespace {

LanguageDefinition language()
{
    LanguageDefinition lang;
    lang.lineComment1 = "REM";
    lang.lineComment2 = ";";
    lang.stringDelimiter = "\"";
    lang.keywords[0] = {"High", "HSER_BAUD", "A\x7F", "X\x15", "$"};
    // The byte 0x7F differs from "_" (0x5F) only in bit 0x20, the bit that separates ASCII upper
    // from lower case, and 0x15 differs from "5" (0x35) in the same bit. Folding by that bit alone
    // would wrongly make A_ and X5 keywords.
    lang.keywords[1] = {"DEFINE", "ADC_SAMPLEUS 50", "OSC"};
    // "hser_baud" repeats a word of group 0 in another case; the lower group has to win.
    lang.keywords[2] = {"ADC_SAMPLEUS", "LONGWORD_1", "hser_baud"};
    return lang;
}

// One class per byte, from the runs.
std::string expanded(const std::vector<TokenRun>& runs)
{
    std::string classes;
    for (const TokenRun& run : runs)
        classes.append(run.length, static_cast<char>(run.tokenClass));
    return classes;
}

std::string classified(const Lexer& lexer, const std::string& text)
{
    // The buffer needs one byte per byte of text. It starts as 0x7F rather than 0, which is the
    // whitespace class, so a byte left unwritten does not pass for a blank.
    std::string classes(text.size(), '\x7F');
    lexer.classify(text, classes.data());
    return classes;
}

struct WordCase {
    const char* text;
    int tokenClass; // of the first word
};

class LexerWordCases : public ::testing::TestWithParam<WordCase> {};

// Words around eight bytes, where the lookup switches from the folded prefix to a full compare,
// and entries holding bytes no word can hold.
TEST_P(LexerWordCases, ClassOfTheFirstWord)
{
    const Lexer lexer(language());
    const std::string text = GetParam().text;
    const auto runs = lexer.lex(text);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().tokenClass, GetParam().tokenClass) << text;
    EXPECT_EQ(classified(lexer, text), expanded(runs)) << text;
}

// HSER_BAU is exactly eight bytes and HSER_BAUX differs from the keyword only in the ninth, so
// neither may match on the prefix alone. "adc_sampleus 50" is taken as the phrase in group 1,
// while with 5 only the single word in group 2 fits. The comment start REM is matched by case and
// needs no word end: REMARK opens a comment, remark does not.
INSTANTIATE_TEST_SUITE_P(Words, LexerWordCases,
                         ::testing::Values(WordCase{"hser_baud 9600", KeywordGroup0}, WordCase{"HSER_BAUX", Symbol},
                                           WordCase{"HSER_BAU", Symbol}, WordCase{"HSER_BAUDS", Symbol},
                                           WordCase{"longword_1", KeywordGroup0 + 2}, WordCase{"LONGWORD_2", Symbol},
                                           WordCase{"osc", KeywordGroup0 + 1}, WordCase{"OSCA", Symbol},
                                           WordCase{"A_", Symbol}, WordCase{"X5", Symbol},
                                           WordCase{"adc_sampleus 50", KeywordGroup0 + 1},
                                           WordCase{"ADC_SAMPLEUS 5", KeywordGroup0 + 2}, WordCase{"$", KeywordGroup0},
                                           WordCase{"$1F", Number}, WordCase{"REMARK x", Comment},
                                           WordCase{"remark", Symbol}, WordCase{"High", KeywordGroup0}));

TEST(LexerClasses, WordsOfOtherBytesAreFoundByClassifyWord)
{
    const Lexer lexer(language());
    EXPECT_EQ(lexer.classifyWord("a\x7F"), KeywordGroup0);
    EXPECT_EQ(lexer.classifyWord("A_"), Symbol);
    EXPECT_EQ(lexer.classifyWord("hser_BAUD"), KeywordGroup0);
    // classifyWord looks up single words, so a phrase with a blank in it is not found here
    // although lex does find it.
    EXPECT_EQ(lexer.classifyWord("ADC_SAMPLEUS 50"), Symbol);
}

// Any bytes at all: a class per byte is exactly the runs spelled out, at every length, so the
// short stores of the per-byte path never leave a wrong class behind.
TEST(LexerClasses, ClassesSpellOutTheRuns)
{
    const Lexer lexer(language());
    // A fixed start value makes every run produce the same texts, so the round number in a failure
    // is enough to repeat it.
    std::uint32_t seed = 777;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    const std::vector<std::string> pieces = {"High",  "hser_baud", "HSER_BAUDX", "LongWord_1", "adc_sampleus 50",
                                             "REM x", ";",         "\"s\"",      "\"",         "$FF",
                                             "%10",   "1.5",       "  ",         "\t",         "\r\n",
                                             "\n",    "A_",        "X5",         "$",          "%",
                                             ".",     "@",         "\xC3\xA9",   "\x7F"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const std::size_t count = next() % 40;
        for (std::size_t i = 0; i < count; ++i)
            text +=
                (next() % 8 == 0) ? std::string(1, static_cast<char>(next() % 256)) : pieces[next() % pieces.size()];
        ASSERT_EQ(classified(lexer, text), expanded(lexer.lex(text))) << round;
    }
}

} // namespace
