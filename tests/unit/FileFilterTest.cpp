/*
 * Checks two text conversions: file filters written as pairs of description and patterns with "|"
 * between them become the form Qt expects, and errors become the line shown to the user. Both are
 * tables or single calls without shared state.
 */
#include "components/logic/FileFilter.h"
#include "components/logic/AppError.h"
#include "editor/logic/FileFilters.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFilterTest, TurnsPipeSeparatedPairsIntoTheQtForm)
{
    // In the row that ends with "All Files (*.*)|*.*|" the bracket in the description is not
    // repeated, and "*.*" turns into "*". A closing "|" adds no empty filter.
    const struct {
        const char* pipes;
        const char* qt;
    } cases[] = {
        {editor::OpenFilter, "All Source Code Files (*.bas *.pbp *.pbc);;PicBasic Pro Source Code (*.pbp);;"
                             "PicBasic Source Code (*.pbc);;Basic Source Code (*.bas);;All Files (*)"},
        {editor::SaveAsFilter, "PicBasic Pro Source Code (*.pbp);;PicBasic Source Code (*.pbc);;"
                               "Basic Source Code (*.bas);;All Files (*)"},
        {"PicBasic Pro Compiler|PBP*.exe|PicBasic Compiler|PBC.exe|All Files (*.*)|*.*|",
         "PicBasic Pro Compiler (PBP*.exe);;PicBasic Compiler (PBC.exe);;All Files (*)"},
        {"Text|*.txt", "Text (*.txt)"}, // no closing "|"
        {"", ""},
        {"Lone description|", ""}, // a description without patterns is no filter
    };
    for (const auto& c : cases)
        EXPECT_EQ(components::qtFileFilter(c.pipes), c.qt) << c.pipes;
}

TEST(ErrorTextTest, NumberHasABlankUnlessNegative)
{
    // The blank takes the place of a sign, so zero gets it too.
    EXPECT_EQ(components::errorText({53, "File not found"}), "Error( 53): File not found");
    EXPECT_EQ(components::errorText({0, "x"}), "Error( 0): x");
    EXPECT_EQ(components::errorText({-1, "Odd"}), "Error(-1): Odd");
}

} // namespace
