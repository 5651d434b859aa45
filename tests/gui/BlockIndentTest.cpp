// Indent and outdent of the selected lines, as the Edit menu and the Tab keys ask the editor.
#include "support/EditorWindowFixture.h"

#include "components/SourceView.h"
#include "components/logic/ControlCodes.h"

#include <Qsci/qsciscintilla.h>

#include <QTest>
#include <gtest/gtest.h>

using namespace components;

namespace {

// One row of the case table. Columns and lines count from 0, so {3, 1, 3, 1} in "a\nHIGH 1\nb" is
// a caret after "HIG". Line breaks in the selected text matter: they show whether the range took
// in a line end.
struct IndentCase {
    const char* name;
    const char* text;
    int selection[4]; // start column, start line, end column, end line; equal ends: the caret only
    int command;
    const char* expected;
    const char* selected; // the whole range afterwards
};

class BlockIndentTest : public EditorWindowFixture, public ::testing::WithParamInterface<IndentCase> {};

// Runs the command straight on the view, with no key press, so the result depends on the loaded
// text and the selection alone.
TEST_P(BlockIndentTest, ChangesTheRangeAndSelectsItWhole)
{
    const IndentCase& c = GetParam();
    setText(QString::fromUtf8(c.text));
    view().setSel(c.selection[0], c.selection[1], c.selection[2], c.selection[3]);
    view().executeCommand(c.command);
    EXPECT_EQ(view().text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(editorWidget()->selectedText(), QString::fromUtf8(c.selected));

    // A single undo has to bring back the loaded text, so an edit of several lines must be grouped
    // as one step. Line by line, the first undo would restore just one of them.
    view().document().undo();
    EXPECT_EQ(view().text(), QString::fromUtf8(c.text)) << "one undo step takes the whole block back";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockIndentTest,
    ::testing::Values(
        IndentCase{"IndentWithoutSelectionTakesTheCaretLine",
                   "a\nHIGH 1\nb",
                   {3, 1, 3, 1},
                   CommandIndent,
                   "a\n\tHIGH 1\nb",
                   "\tHIGH 1"},
        IndentCase{"IndentOfSeveralLines",
                   "a\n  b\n\nc",
                   {1, 0, 1, 3},
                   CommandIndent,
                   "\ta\n\t  b\n\t\n\tc",
                   "\ta\n\t  b\n\t\n\tc"},
        IndentCase{"OutdentOfATab", "\tHIGH", {2, 0, 2, 0}, CommandOutdent, "HIGH", "HIGH"},
        IndentCase{"OutdentOfSixBlanksRemovesFour", "      HIGH", {0, 0, 0, 0}, CommandOutdent, "  HIGH", "  HIGH"},
        IndentCase{"OutdentOfATabAndBlanksRemovesTheTab", "\t  HIGH", {0, 0, 0, 0}, CommandOutdent, "  HIGH", "  HIGH"},
        IndentCase{"IndentEndingAtTheStartOfALineLeavesThatLine",
                   "a\nb\nc",
                   {0, 0, 0, 2},
                   CommandIndent,
                   "\ta\n\tb\nc",
                   "\ta\n\tb"},
        IndentCase{"OutdentEndingAtTheStartOfALineLeavesThatLine",
                   "\ta\n\tb\n\tc",
                   {1, 0, 0, 1},
                   CommandOutdent,
                   "a\n\tb\n\tc",
                   "a"},
        IndentCase{"OutdentOfSeveralLinesLeavesTheEmptyOne",
                   "\ta\n      b\n\n  \tc\nd",
                   {0, 0, 1, 4},
                   CommandOutdent,
                   "a\n  b\n\n\tc\nd",
                   "a\n  b\n\n\tc\nd"}),
    [](const auto& info) { return std::string(info.param.name); });

using BlockKeysTest = EditorWindowFixture;

TEST_F(BlockKeysTest, TabOnSeveralLinesIndentsAndShiftTabOutdents)
{
    setText("IF a THEN\nHIGH 1\nENDIF");
    press(Qt::Key_Down);
    press(Qt::Key_Right, 2);
    press(Qt::Key_Down, 1, Qt::ShiftModifier);
    press(Qt::Key_Tab);
    EXPECT_EQ(view().text(), "IF a THEN\n\tHIGH 1\n\tENDIF");
    EXPECT_EQ(editorWidget()->selectedText(), "\tHIGH 1\n\tENDIF");
    press(Qt::Key_Backtab, 1, Qt::ShiftModifier);
    EXPECT_EQ(view().text(), "IF a THEN\nHIGH 1\nENDIF");
    EXPECT_EQ(editorWidget()->selectedText(), "HIGH 1\nENDIF");
}

TEST_F(BlockKeysTest, TabOnLinesSelectedDownToTheStartOfTheNextLeavesTheNextAlone)
{
    setText("IF a THEN\nHIGH 1\nENDIF\nEND");
    press(Qt::Key_Down, 2, Qt::ShiftModifier);
    press(Qt::Key_Tab);
    EXPECT_EQ(view().text(), "\tIF a THEN\n\tHIGH 1\nENDIF\nEND");
    EXPECT_EQ(editorWidget()->selectedText(), "\tIF a THEN\n\tHIGH 1");
    press(Qt::Key_Backtab, 1, Qt::ShiftModifier);
    EXPECT_EQ(view().text(), "IF a THEN\nHIGH 1\nENDIF\nEND");

    // One line selected down to the next: that line alone, and a second Tab indents it again.
    setText("IF a THEN\nHIGH 1\nENDIF");
    press(Qt::Key_Down, 1, Qt::ShiftModifier);
    press(Qt::Key_Tab);
    EXPECT_EQ(view().text(), "\tIF a THEN\nHIGH 1\nENDIF");
    press(Qt::Key_Tab);
    EXPECT_EQ(view().text(), "\t\tIF a THEN\nHIGH 1\nENDIF");
    EXPECT_EQ(editorWidget()->selectedText(), "\t\tIF a THEN");
}

} // namespace
