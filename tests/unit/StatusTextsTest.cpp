/*
 * Checks small editor helpers by table: the caret and help texts, the lines a block indent covers,
 * the width an outdent takes, and the token classes that take a colour. The statement tests first
 * build a catalogue for one dialect with catalogueFor and then query it, so their expected results
 * hang on the flag passed there. The other tests need no set-up and share no state.
 */
#include "editor/logic/StatusTexts.h"
#include "editor/logic/BlockIndent.h"
#include "editor/logic/ClickedToken.h"

#include "Catalogues.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace editor;

namespace {

TEST(StatusTexts, CaretTextCountsFromOneWithABlankBeforeEachNumber)
{
    struct Case {
        int column, line;
        const char* expected;
    };
    // Both numbers come in counted from zero and column first, while the text puts the line first:
    // (4, 11) gives "Line: 12 Col: 5".
    for (const Case& c :
         {Case{0, 0, "Line: 1 Col: 1"}, Case{4, 11, "Line: 12 Col: 5"}, Case{1233, 99999, "Line: 100000 Col: 1234"}})
        EXPECT_EQ(caretText(c.column, c.line), c.expected) << c.column << "," << c.line;
}

TEST(StatusTexts, HelpTokenIsTheCharacterBeforeTheCaretExceptAtTheLineStart)
{
    // Column 0 has nothing before it and stays 0 rather than turning into -1.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {5, 4}, {7, 6}};
    for (const auto& [caret, token] : cases)
        EXPECT_EQ(helpTokenColumn(caret), token) << caret;
}

TEST(StatusTexts, HelpIsTheDescriptionOfTheFirstMatchingRowIgnoringCase)
{
    const StatementCatalogue pro = catalogueFor(true);
    struct Case {
        const char* word;
        std::optional<std::string> help;
    };
    // The whole word must match: "HSER" begins HSerout and still finds nothing. An empty text and
    // nullopt are different answers, a row without help and no row at all.
    const Case cases[] = {
        {"HSerout", "Hardware asynchronous serial ouput."},
        {"hserout", "Hardware asynchronous serial ouput."},
        {"THEN", "Coditionally execute statements."},
        {"Pause", "Delay (1mSec resolution)."},
        {"Div32", ""}, // a row without texts empties the help line
        {"EndAsm", "End Assembly Language Code Section"},
        {"HSER", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statementHelp(pro, c.word), c.help) << c.word;

    const StatementCatalogue basic = catalogueFor(false);
    EXPECT_EQ(statementHelp(basic, "HSerout"), std::nullopt);
    EXPECT_EQ(statementHelp(basic, "PAUSE"), "Delay (1mSec resolution).");
}

TEST(StatusTexts, OtherDialectIsNoticedFromRowOne)
{
    const StatementCatalogue pro = catalogueFor(true);
    const StatementCatalogue basic = catalogueFor(false);
    // The flag is the dialect wanted, so the answer is true just when the catalogue was filled for
    // the other one.
    EXPECT_FALSE(holdsOtherDialect(pro, true));
    EXPECT_TRUE(holdsOtherDialect(pro, false));
    EXPECT_FALSE(holdsOtherDialect(basic, false));
    EXPECT_TRUE(holdsOtherDialect(basic, true));
}

TEST(BlockIndent, RangeIsTheSelectedLinesOrTheCaretLine)
{
    EXPECT_EQ(blockLines(false, 2, 5, 7, 0), (LineRange{7, 7}));
    EXPECT_EQ(blockLines(true, 2, 5, 7, 1), (LineRange{2, 5}));
    EXPECT_EQ(blockLines(true, 3, 3, 3, 4), (LineRange{3, 3}));
    // A selection that ends at column 0 holds no character of its last line, so 2 to 5 shrinks to
    // 2 to 4. Within a single line nothing is dropped, as 3 to 3 would become 3 to 2.
    EXPECT_EQ(blockLines(true, 2, 5, 5, 0), (LineRange{2, 4})) << "ending at the start of line 5";
    EXPECT_EQ(blockLines(true, 3, 3, 3, 0), (LineRange{3, 3}));
}

TEST(BlockIndent, OutdentTakesOneTabOrUpToFourBlanks)
{
    // A leading tab is taken alone, and a run of blanks stops at a tab: " \tHIGH" loses 1, six
    // blanks lose 4.
    const std::pair<const char*, int> cases[] = {
        {"", 0},       {"HIGH", 0},    {"\tHIGH", 1}, {"\t  HIGH", 1}, {"      HIGH", 4},
        {"  HIGH", 2}, {" \tHIGH", 1}, {"    ", 4},   {"\t\t", 1},
    };
    for (const auto& [line, width] : cases)
        EXPECT_EQ(outdentWidth(line), width) << '"' << line << '"';
}

TEST(ClickedToken, TokenColorAppliesToTheClassesWithAColourSetting)
{
    for (int c = -1; c <= 16; ++c) {
        const bool colourable = c == 2 || c == 3 || c == 5 || c == 6 || c == 7 || (c >= 10 && c <= 15);
        EXPECT_EQ(tokenColorApplies(c), colourable) << c;
    }
}

} // namespace
