// A document window's answers to its editor's events, driven by typed keys and mouse clicks.
#include "support/EditorWindowFixture.h"

#include "components/SourceView.h"
#include "editor/logic/ClickedToken.h"
#include "editor/logic/DocumentSettings.h"
#include "editor/logic/StatementTable.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

using namespace components;
using editor::EditTool;
using editor::Panel;

namespace {

using EditorEventsTest = EditorWindowFixture;

// Drives a real editor window with typed keys and mouse clicks and checks what its event handlers
// leave in the window's state. Key tests read the caret and statement help panels, which are
// refreshed after a caret move, while mouse tests read the enabled edit tools, the selection and
// the shared token class. A fixed strip twenty pixels wide at the left of the text selects whole
// lines, and several tests probe its border. The tests build on the caret, selection and scroll
// position left by their own earlier steps, so the order of key presses within a test matters.
TEST_F(EditorEventsTest, CaretPositionAndStatementHelpFollowTheCaret)
{
    QString text;
    for (int i = 1; i <= 11; ++i)
        text += QStringLiteral("w = %1\n").arg(i);
    // The indents are chosen so that one column serves two lines: HSerout fills columns 4 to 10
    // and TRISB columns 7 to 11, counted from 0. Going down from column 11 therefore lands inside
    // TRISB.
    text += "    HSerout [w] ' send it\n       TRISB = 0\nPAUSE 10";
    setText(text);
    press(Qt::Key_Right);
    EXPECT_EQ(panel(Panel::CaretPosition), "Line: 1 Col: 2");

    press(Qt::Key_Home);
    press(Qt::Key_Down, 11);
    // Four steps right put the caret at column 4, shown as Col 5, directly before the H. The help
    // is still empty there because the token looked up is the one left of the caret.
    press(Qt::Key_Right, 4);
    EXPECT_EQ(panel(Panel::CaretPosition), "Line: 12 Col: 5");
    EXPECT_EQ(panel(Panel::StatementHelp), "") << "the blank before the statement";
    press(Qt::Key_Right, 7); // just after HSerout
    EXPECT_EQ(panel(Panel::CaretPosition), "Line: 12 Col: 12");
    EXPECT_EQ(panel(Panel::StatementHelp), "Hardware asynchronous serial ouput.");

    press(Qt::Key_Down); // in a port name, a keyword without a help row: the help stays
    EXPECT_EQ(panel(Panel::CaretPosition), "Line: 13 Col: 12");
    EXPECT_EQ(panel(Panel::StatementHelp), "Hardware asynchronous serial ouput.");
    // The line PAUSE 10 has only eight characters, so the caret stops at its end, with the last
    // digit on its left. A number clears the help, while the port name before it left the help
    // standing.
    press(Qt::Key_Down); // in the number
    EXPECT_EQ(panel(Panel::StatementHelp), "");
    press(Qt::Key_Home);
    EXPECT_EQ(panel(Panel::StatementHelp), "Delay (1mSec resolution).") << "column 0 takes the token at 0";
    press(Qt::Key_Up, 2);
    press(Qt::Key_End); // in the comment
    EXPECT_EQ(panel(Panel::StatementHelp), "");
}

TEST_F(EditorEventsTest, TheFirstCaretMoveAfterACompilerChangeRebuildsTheVocabulary)
{
    // Seven steps right end just after HSerout, so its help and its keyword style are both in
    // place before the mode changes.
    setText("HSerout [1]\nPause 5");
    press(Qt::Key_Right, 7);
    EXPECT_EQ(panel(Panel::StatementHelp), "Hardware asynchronous serial ouput.");
    EXPECT_EQ(view().shownStyleAt(0, 0), KeywordGroup0);

    // Only the flag changes here, and nothing tells the editor. The next key press has to notice
    // it, renew the catalogue and restyle the text, which the three checks after it look at.
    host.shared.PBPMode = false; // the Compiler Options dialog chose PicBasic
    press(Qt::Key_Left);
    EXPECT_EQ(host.shared.PBPCatalogue.codes[0].keyword, "Branch");
    EXPECT_EQ(panel(Panel::StatementHelp), "");
    EXPECT_EQ(view().shownStyleAt(0, 0), Symbol) << "HSerout is no PicBasic statement";
    // Column 6 of the second line follows the blank after Pause, so the help stays empty. Home and
    // Right then put the P on the caret's left, and the help returns from the new vocabulary.
    press(Qt::Key_Down);
    EXPECT_EQ(panel(Panel::StatementHelp), "");
    press(Qt::Key_Home);
    press(Qt::Key_Right);
    EXPECT_EQ(panel(Panel::StatementHelp), "Delay (1mSec resolution).");
}

TEST_F(EditorEventsTest, CutAndCopyFollowTheSelectionAndUndoRedoTheEdits)
{
    setText("HIGH PORTB\nLOW PORTB");
    // Selects the two letters HI. The plain Right below drops the selection, and both tools must
    // go off with it.
    press(Qt::Key_Right, 2, Qt::ShiftModifier);
    EXPECT_TRUE(tool(EditTool::Cut));
    EXPECT_TRUE(tool(EditTool::Copy));
    press(Qt::Key_Right);
    EXPECT_FALSE(tool(EditTool::Cut));
    EXPECT_FALSE(tool(EditTool::Copy));

    const QPoint word = onLine(1, 60);
    // A single click on the same point comes first, to show that it is the double click and not
    // the click that switches Copy on.
    QTest::mouseClick(editorWidget()->viewport(), Qt::LeftButton, {}, word);
    EXPECT_FALSE(tool(EditTool::Copy));
    QTest::mouseDClick(editorWidget()->viewport(), Qt::LeftButton, {}, word);
    QTest::mouseRelease(editorWidget()->viewport(), Qt::LeftButton, {}, word);
    EXPECT_TRUE(tool(EditTool::Copy)) << "the double click selected a word";

    press(Qt::Key_End);
    QTest::keyClicks(editorWidget(), "X");
    QApplication::processEvents(); // the lines are reported once the edit is done
    EXPECT_TRUE(tool(EditTool::Undo));
    EXPECT_FALSE(tool(EditTool::Redo));
    // One undo takes back the single typed X. Undo can go off after it only if setText itself left
    // no step to undo.
    view().document().undo();
    QApplication::processEvents();
    EXPECT_FALSE(tool(EditTool::Undo));
    EXPECT_TRUE(tool(EditTool::Redo));
}

// The clipboard changes without any event in the editor's text, so the Paste tool is checked after
// a mouse move. The second move goes to another x, so that the pointer really changes place.
TEST_F(EditorEventsTest, PasteFollowsTheClipboardAsTheMouseMoves)
{
    QApplication::clipboard()->setText("PAUSE 1");
    QTest::mouseMove(editorWidget()->viewport(), onLine(0, 40));
    EXPECT_TRUE(tool(EditTool::Paste));
    QApplication::clipboard()->clear();
    QTest::mouseMove(editorWidget()->viewport(), onLine(0, 80));
    EXPECT_FALSE(tool(EditTool::Paste));
}

TEST_F(EditorEventsTest, AClickLeftOfTwentyPixelsSelectsTheLine)
{
    setText("first line\nHIGH PORTB.0 ' on\nlast");
    // Pixel 20 is the first one outside the strip and 19, used below, the last one inside it, so
    // the pair pins the border exactly.
    QTest::mouseClick(editorWidget()->viewport(), Qt::LeftButton, {}, onLine(1, 20));
    EXPECT_FALSE(view().textSelected());
    EXPECT_FALSE(tool(EditTool::Copy));

    QTest::mouseClick(editorWidget()->viewport(), Qt::LeftButton, {}, onLine(1, 19));
    // The selected text has no line end, so cutting it would leave an empty line behind.
    EXPECT_EQ(editorWidget()->selectedText(), "HIGH PORTB.0 ' on");
    EXPECT_TRUE(tool(EditTool::Cut));
    EXPECT_EQ(host.editMenuPopups, 0);
}

TEST_F(EditorEventsTest, TheTextStartsRightOfTheLineSelectZone)
{
    // Without a margin, a click just right of the zone puts the caret before the first character.
    setText("first line\nHIGH PORTB.0 ' on\nlast");
    // The typed X shows where the click put the caret: in front of HIGH means column 0. A text
    // start further left would let the click land after the first letter or beyond.
    QTest::mouseClick(editorWidget()->viewport(), Qt::LeftButton, {}, onLine(1, 20));
    EXPECT_FALSE(view().textSelected());
    QTest::keyClicks(editorWidget(), "X");
    EXPECT_EQ(view().document().getLine(1), "XHIGH PORTB.0 ' on");
}

TEST_F(EditorEventsTest, NoTextLiesUnderTheLineSelectZoneWhateverTheMargin)
{
    struct Case {
        int margin;
        bool scrolled; // the caret taken to the end of a long line, so the view scrolls sideways
    };
    // The 300 letters make the first line wide enough to scroll sideways. The two short lines
    // below it are probed as well, since scrolling moves all of them.
    setText(QString(300, QLatin1Char('x')) + "\nHIGH PORTB.0 ' on\nlast");
    // The last two cases scroll, first with margin 2 and then with margin 0, because text shifted
    // to the left could slide under the strip.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{2, true}, Case{0, true}}) {
        view().setMarginStyle(c.margin);
        press(c.scrolled ? Qt::Key_End : Qt::Key_Home);
        QApplication::processEvents();
        const long offset = editorWidget()->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET);
        // Guards the case itself: without this check, a scrolled case whose view never moved would
        // pass while proving nothing.
        ASSERT_EQ(offset > 100, c.scrolled) << offset;
        for (int line = 0; line < 3; ++line)
            for (int x = 0; x < 20; ++x) {
                const QPoint at = onLine(line, x);
                // Scintilla answers -1 when no character is close to the point. Each case asks for
                // 60 points: 20 pixels on each of three lines.
                const long pos = editorWidget()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                                                               static_cast<unsigned long>(at.x()), long(at.y()));
                ASSERT_EQ(pos, -1) << "margin " << c.margin << " scrolled " << c.scrolled << " line " << line << " x "
                                   << x;
            }
    }
}

TEST_F(EditorEventsTest, ADragThatEndsInTheLineSelectZoneKeepsItsLines)
{
    setText("first line\nHIGH PORTB.0 ' on\nlast line");
    QWidget* text = editorWidget()->viewport();
    QTest::mousePress(text, Qt::LeftButton, {}, onLine(0, 60));
    QTest::mouseMove(text, onLine(1, 40));
    QTest::mouseMove(text, onLine(2, 5));
    QTest::mouseRelease(text, Qt::LeftButton, {}, onLine(2, 5));
    int startColumn = -1, startLine = -1, endColumn = -1, endLine = -1;
    view().getSel(startColumn, startLine, endColumn, endLine);
    EXPECT_EQ(startLine, 0);
    EXPECT_GT(startColumn, 0);
    EXPECT_EQ(endLine, 2);
    EXPECT_EQ(endColumn, 0);

    // Pressed in the zone but let go over the text: no click on the zone either.
    QTest::mouseClick(text, Qt::LeftButton, {}, onLine(2, 60));
    QTest::mousePress(text, Qt::LeftButton, {}, onLine(1, 5));
    QTest::mouseMove(text, onLine(1, 60));
    QTest::mouseRelease(text, Qt::LeftButton, {}, onLine(1, 60));
    view().getSel(startColumn, startLine, endColumn, endLine);
    EXPECT_EQ(startColumn, 0);
    EXPECT_EQ(startLine, 1);
    // A line selection would reach the end of the line. An end before it shows that the drag's own
    // selection, from column 0 to about x 60, was kept.
    EXPECT_LT(endColumn, view().document().getLineLength(1));
    EXPECT_EQ(endLine, 1);
}

TEST_F(EditorEventsTest, MouseUpRecordsTheClassUnderTheMouseAndTheRightButtonPopsUpTheEditMenu)
{
    setText("HIGH 5 ' a comment that is long\n");
    // Columns are turned into pixels with the width of one letter, which works only with a
    // fixed-width font. Half a width is added so that each click falls in the middle of a
    // character.
    const int charWidth = editorWidget()->fontMetrics().horizontalAdvance('x');
    const int left = int(editorWidget()->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 0L));
    // Column 14 is a letter of the word comment: the quote mark that opens the comment stands at
    // column 7.
    QTest::mouseClick(editorWidget()->viewport(), Qt::RightButton, {},
                      onLine(0, left + 14 * charWidth + charWidth / 2));
    EXPECT_EQ(host.shared.ClickedTokenClass, Comment);
    EXPECT_TRUE(tool(EditTool::TokenColor));
    EXPECT_EQ(host.editMenuPopups, 1);

    struct Case {
        int column;
        int tokenClass;
        bool tokenColor;
    };
    for (const Case& c : {Case{5, Number, true}, Case{6, Whitespace, false}, Case{1, KeywordGroup0, true}}) {
        QTest::mouseClick(editorWidget()->viewport(), Qt::LeftButton, {},
                          onLine(0, left + c.column * charWidth + charWidth / 2));
        EXPECT_EQ(host.shared.ClickedTokenClass, c.tokenClass) << c.column;
        EXPECT_EQ(tool(EditTool::TokenColor), c.tokenColor) << c.column;
    }
    EXPECT_EQ(host.editMenuPopups, 1) << "only the right button pops it up";
}

TEST_F(EditorEventsTest, ShiftF2AloneTogglesTheFontAndSaysSo)
{
    // Both answers are queued before the keys are pressed, one for each message that the two font
    // changes show.
    host.scripted.answerMessage(Answer::OK);
    host.scripted.answerMessage(Answer::OK);
    press(Qt::Key_F2, 1, Qt::ShiftModifier);
    EXPECT_EQ(settings::fontName(), "Courier New");
    EXPECT_EQ(view().fontName(), "Courier New");
    EXPECT_TRUE(editorWidget()->hasFocus());
    press(Qt::Key_F2);
    press(Qt::Key_F2, 1, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(view().fontName(), "Courier New") << "F2 alone and Ctrl+Shift+F2 do nothing";
    press(Qt::Key_F2, 1, Qt::ShiftModifier);
    EXPECT_EQ(settings::fontName(), "Courier");
    EXPECT_EQ(view().fontName(), "Courier");

    // If F2 alone and Ctrl+Shift+F2 each toggled the font, they would cancel out and the font
    // check above would still pass. The count of two messages rules that out.
    ASSERT_EQ(prompts().size(), 2u);
    const char* texts[] = {"Edit window font set to: Courier New", "Edit window font set to: Courier"};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(prompts()[i].text, texts[i]);
        EXPECT_EQ(prompts()[i].title, "Toggle Font");
        EXPECT_EQ(prompts()[i].buttons, Buttons::OK);
        EXPECT_EQ(prompts()[i].icon, Icon::Information);
    }
}

} // namespace
