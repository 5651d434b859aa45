/*
 * Compares the statement tables of the two dialects with their expected rows, which the tests
 * number from 1. catalogueFor(true) gives the full Pro table with its defines;
 * catalogueFor(false), or InitPBPCodes with false on an existing catalogue, gives the PicBasic one
 * with forty rows in use. A row with an empty keyword is unused: filledRows relies on this, and
 * findStatement must not return such a row. Both row and findStatement point into the catalogue
 * itself, so it has to stay alive while their results are used, and the tests can compare
 * addresses.
 */
#include "editor/logic/StatementTable.h"

#include "Catalogues.h"

#include <gtest/gtest.h>

#include <string>

using namespace editor;

namespace {

int filledRows(const StatementCatalogue& catalogue)
{
    int filled = 0;
    for (const StatementRow& row : catalogue.codes)
        filled += row.keyword.empty() ? 0 : 1;
    return filled;
}

// Row 1 is codes[0]. A number outside the table makes at throw, 0 included, because -1 becomes a
// huge size_t.
const StatementRow& row(const StatementCatalogue& catalogue, int number)
{
    return catalogue.codes.at(std::size_t(number - 1));
}

struct RowCase {
    int number;
    StatementRow expected;
};

TEST(StatementTable, ProFillsAllRowsAndDefines)
{
    const StatementCatalogue pro = catalogueFor(true);
    EXPECT_EQ(filledRows(pro), StatementRows);
    EXPECT_EQ(row(pro, 1).keyword, "@");
    EXPECT_EQ(pro.defines.front(), "DEFINE");
    EXPECT_EQ(pro.defines[3], "ADC_SAMPLEUS 50");
    EXPECT_EQ(pro.defines[40], "ADC_SAMPLEUS");
    EXPECT_EQ(pro.defines[42], "INTLHAND");
    EXPECT_EQ(pro.defines[43], "INTLHAND");
    EXPECT_EQ(pro.defines.back(), "XOUTXLAT_OFF");
    for (const std::string& define : pro.defines)
        EXPECT_FALSE(define.empty());
    // These rows hold a keyword only. 91 and 92 are left out; row 91, ReadCode, has a description,
    // which the next test checks.
    for (int n = 80; n <= 97; ++n) {
        if (n == 91 || n == 92)
            continue;
        EXPECT_EQ(row(pro, n).syntax, "") << n;
        EXPECT_EQ(row(pro, n).description, "") << n;
    }
}

// Whole rows are compared, so spellings such as Asynchronus and white-nose are part of the
// expected text, and changing one in the table fails here.
TEST(StatementTable, ProRowsExactlyAsWritten)
{
    const RowCase cases[] = {
        {3, {"EndAsm", "", "End Assembly Language Code Section"}},
        {11, {"Debug", "DEBUG Item{,Item...}", "Asynchronus serial output to fixed pin and baud."}},
        {23, {"HSerout", "HSEROUT [Item{,Item...}]", "Hardware asynchronous serial ouput."}},
        {27, {"Then", "IF Comp {AND/OR Comp...} THEN Label", "Coditionally execute statements."}},
        {56,
         {"SerIn2", "SERIN2 DataPin{\\FlowPin},Mode,{ParityLabel,}{Timeout,Label,}[Item...]",
          "Asynchronous serial input (BS2 style)."}},
        {62,
         {"Sound", "SOUND Pin,[Note,Duration{,Note,Duration...}]", "Generate tone or white-nose on specified pin."}},
        {70, {"XOUT", "XOUT DataPin,ZeroPin,[HouseCode\\KeyCode{\\Repeate}{....}]", "X-10 output."}},
        {74, {"INCLUDE", "INCLUDE \"Filename\"", ""}},
        {91, {"ReadCode", "", "Read the word-sized code at location Address into Var"}},
        {93, {"PeakCode", "", ""}},
        {97, {"STEP", "", ""}},
    };
    const StatementCatalogue pro = catalogueFor(true);
    for (const RowCase& c : cases)
        EXPECT_EQ(row(pro, c.number), c.expected) << "row " << c.number;
}

TEST(StatementTable, PicBasicFillsFortyRowsAndLeavesDefines)
{
    StatementCatalogue catalogue = catalogueFor(true);
    // Marks a define so that a rewrite of the list would show. InitPBPCodes with false has to
    // empty rows 41 onwards, left from the Pro fill, but must not touch the defines.
    catalogue.defines[0] = "KEPT";
    InitPBPCodes(catalogue, false);

    EXPECT_EQ(filledRows(catalogue), 40);
    for (int n = 41; n <= StatementRows; ++n)
        EXPECT_EQ(row(catalogue, n), StatementRow{}) << n;
    EXPECT_EQ(catalogue.defines[0], "KEPT");
    EXPECT_EQ(catalogue.defines[3], "ADC_SAMPLEUS 50");
}

TEST(StatementTable, PicBasicRowsOwnAndBorrowed)
{
    const StatementCatalogue pro = catalogueFor(true);
    // Rows 2 and 14 are borrowed: they must equal Pro rows 6 and 27 in every field, so a
    // statement's number depends on the dialect.
    const RowCase cases[] = {
        {1, {"Branch", "BRANCH Offset, (Label {,Label...})", "Branch to a different label based on index value."}},
        {2, row(pro, 6)},
        {4, {"Debug", "Debugging statement not supported by PBC.", "Debugging statement not supported by PBC."}},
        {14, row(pro, 27)},
        {22, {"Pause", "PAUSE Period", "Delay (1mSec resolution)."}},
        {34,
         {"SerIn", "SERIN Pin, Mode, [ (Qual {,Qual...}), ] Item {,Item...}",
          "Asynchronous Serial input (BS1 Style)."}},
        {37,
         {"Sound", "SOUND Pin, (Note, Duration {,Note,Duration...})", "Generate tone or white-nose on specified pin."}},
        {40, {"Next", "NEXT {Count}", ""}},
    };
    const StatementCatalogue pbc = catalogueFor(false);
    for (const RowCase& c : cases)
        EXPECT_EQ(row(pbc, c.number), c.expected) << "row " << c.number;
    EXPECT_EQ(findStatement(pbc, "HSerout"), nullptr);
}

TEST(StatementTable, FindStatementIgnoresCaseAndTakesFirstRow)
{
    const StatementCatalogue pro = catalogueFor(true);
    const StatementRow* then = findStatement(pro, "THEN");
    ASSERT_NE(then, nullptr);
    EXPECT_EQ(then, &row(pro, 27));
    EXPECT_EQ(then->description, findStatement(pro, "if")->description);
    EXPECT_EQ(findStatement(pro, "hserout"), &row(pro, 23));
    EXPECT_EQ(findStatement(pro, "And"), &row(pro, 73));
    EXPECT_EQ(findStatement(pro, "wend")->description, "Execute statements while condition is true.");
    EXPECT_EQ(findStatement(pro, "Symbol"), nullptr);
    EXPECT_EQ(findStatement(pro, ""), nullptr);
    // The Pro table has no unused row that an empty name could match. This one has them from row
    // 41 on, so here the empty name must be turned away explicitly.
    EXPECT_EQ(findStatement(catalogueFor(false), ""), nullptr);

    // Next at index 4 and NEXT at index 9 both match "next"; the lower index has to win.
    StatementCatalogue twice;
    twice.codes[4] = {"Next", "first", ""};
    twice.codes[9] = {"NEXT", "second", ""};
    EXPECT_EQ(findStatement(twice, "next"), &twice.codes[4]);
}

} // namespace
