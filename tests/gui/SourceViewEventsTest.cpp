// The editor control's events, commands, key bindings and searches.
#include "components/FindDialog.h"
#include "components/SourceView.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace components;

namespace {

class SourceViewEventsTest : public ::testing::Test {
protected:
    SourceViewEventsTest()
    {
        // The window takes ownership of the view here and deletes it with itself, so the fixture
        // has no delete of its own and must not get one.
        m_window.setCentralWidget(m_view);
        m_window.resize(500, 300);
    }

    // Makes the window active before it gives the editor the focus, because shortcuts and focus
    // depend on the active window. A failed assertion here returns from this helper only, and the
    // calling test goes on running.
    void showActive()
    {
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_view->setFocus();
    }

    QMainWindow m_window;
    SourceView* m_view = new SourceView;
};

TEST_F(SourceViewEventsTest, CaretMoveReportsColumnAndLine)
{
    m_view->setText(QString::fromUtf8("first\n\xc3\xa9t\xc3\xa9 line\nlast"));
    QSignalSpy spy(m_view, &SourceView::caretMove);
    m_view->setSel(1, 1, 3, 1);
    ASSERT_FALSE(spy.isEmpty());
    EXPECT_EQ(spy.last(), (QList<QVariant>{3, 1}));

    // The "a" replaces the two selected characters and leaves the caret at 2, and the "b" brings
    // it back to 3. The line is now "éab line".
    QTest::keyClicks(m_view->editor(), "ab");
    EXPECT_EQ(spy.last(), (QList<QVariant>{3, 1})) << "typing replaced the selection, so the caret stays";
    QTest::keyClick(m_view->editor(), Qt::Key_X);
    EXPECT_EQ(spy.last(), (QList<QVariant>{4, 1}));
    int column = 0, line = 0;
    m_view->caretTextPosition(4, 1, column, line);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(line, 1);
    // The literal is split because a hexadecimal escape takes in all the hex digits after it, and
    // "a" and "b" would count as such digits.
    EXPECT_EQ(m_view->document().getLine(1), QString::fromUtf8("\xc3\xa9"
                                                               "abx line"));
}

// What watches a document (its journal) hears of every edit and of the text leaving and coming back
// to its saved state from the control itself.
TEST_F(SourceViewEventsTest, EditsAndTheSavedStateAreSignalled)
{
    m_view->setText("one\ntwo");
    showActive();
    QSignalSpy changed(m_view, &SourceView::changed);
    QSignalSpy modification(m_view, &SourceView::modificationChanged);
    // The first key leaves the saved state, so both signals come. The second key is one more
    // change but crosses no border, so the modification count stays at 1.
    QTest::keyClick(m_view->editor(), Qt::Key_A);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(modification.count(), 1);
    EXPECT_EQ(modification.last(), QList<QVariant>{true});
    QTest::keyClick(m_view->editor(), Qt::Key_B);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(modification.count(), 1);
    // How many undo steps two typed letters make is left open: they may be merged into one. For
    // the same reason the change count below has only a lower bound of 3, the two keys and at
    // least one undo.
    while (m_view->document().canUndo())
        m_view->document().undo();
    EXPECT_EQ(m_view->text(), "one\ntwo");
    EXPECT_GE(changed.count(), 3);
    ASSERT_EQ(modification.count(), 2);
    EXPECT_EQ(modification.last(), QList<QVariant>{false});
}

// The caret in the form the journal keeps: a line and the characters before the caret in it.
TEST_F(SourceViewEventsTest, TheCaretIsReadAndPlacedAsLineAndOffset)
{
    m_view->setText(QString::fromUtf8("first\n\xc3\xa9t\xc3\xa9 line"));
    showActive();
    // Offset 3 is just after "été". End then goes to offset 8, the number of characters in "été
    // line", which has 10 bytes.
    m_view->setCaretLineOffset(1, 3);
    int column = 0, line = 0;
    m_view->getCaret(column, line);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(line, 1);
    QTest::keyClick(m_view->editor(), Qt::Key_End);
    int offset = 0;
    m_view->caretLineOffset(line, offset);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(offset, 8);
}

// The handler gets the command code by reference. Setting it to 0 marks the command as handled,
// and the control then leaves the text alone. Left unchanged, 43 indents the selected lines by a
// tab and 44 takes that tab off again.
TEST_F(SourceViewEventsTest, ExecuteCommandRunsUnlessHandled)
{
    m_view->setText("one\ntwo\nthree");
    QList<int> seen;
    bool handle = true;
    QObject::connect(m_view, &SourceView::executeCommandRequested, m_view, [&](int& code) {
        seen.append(code);
        if (handle)
            code = 0;
    });

    m_view->setSel(0, 0, 2, 1);
    m_view->executeCommand(43);
    EXPECT_EQ(m_view->text(), "one\ntwo\nthree");
    handle = false;
    m_view->executeCommand(43);
    EXPECT_EQ(m_view->text(), "\tone\n\ttwo\nthree");
    m_view->executeCommand(44);
    EXPECT_EQ(m_view->text(), "one\ntwo\nthree");

    // Tab over several lines and Shift+Tab go through the command, so the window sees them.
    handle = true;
    QTest::keyClick(m_view->editor(), Qt::Key_Tab);
    QTest::keyClick(m_view->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The first three codes come from the direct calls, the last two from the Tab and Shift+Tab
    // keys. As the handler is zeroing codes again, the keys leave the text as it was.
    EXPECT_EQ(seen, (QList<int>{43, 43, 44, 43, 44}));
    EXPECT_EQ(m_view->text(), "one\ntwo\nthree");
    // An empty selection at column 1 of "three". Tab now types a tab character between "t" and
    // "hree" and requests no command, so five codes remain in the list.
    m_view->setSel(1, 2, 1, 2);
    QTest::keyClick(m_view->editor(), Qt::Key_Tab);
    EXPECT_EQ(m_view->document().getLine(2), "t\three");
    EXPECT_EQ(seen.size(), 5);
}

TEST_F(SourceViewEventsTest, KeyDownReportsVirtualKeyAndShiftState)
{
    QList<QList<int>> keys; // without the presses of the modifier keys themselves
    QObject::connect(m_view, &SourceView::keyDown, m_view, [&](int key, int shift) {
        // QTest also sends a press for each modifier named in a click. Codes 16 to 18 are those
        // presses, and keeping them would put extra entries between the expected ones.
        if (key < 16 || key > 18)
            keys.append({key, shift});
    });
    QSignalSpy up(m_view, &SourceView::keyUp);
    QTest::keyClick(m_view->editor(), Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClick(m_view->editor(), Qt::Key_F2, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(m_view->editor(), Qt::Key_F2);
    QTest::keyClick(m_view->editor(), Qt::Key_A, Qt::AltModifier);
    // The shift state is a sum: 1 for Shift, 2 for Ctrl and 4 for Alt, so Shift+Ctrl gives 3. F2
    // is 113 and A is 65, whatever the modifiers.
    EXPECT_EQ(keys, (QList<QList<int>>{{113, 1}, {113, 3}, {113, 0}, {65, 4}}));
    // Only a lower bound, because the releases of the modifier keys may be reported besides those
    // of the four main keys.
    EXPECT_GE(up.size(), 4);
}

TEST_F(SourceViewEventsTest, MouseUpReportsButtonAndControlPixels)
{
    showActive();
    m_view->setLineCommentStart("'");
    m_view->setText("HIGH ' comment\nsecond");
    QSignalSpy spy(m_view, &SourceView::mouseUp);
    QWidget* viewport = m_view->editor()->viewport();
    const QPoint point(60, 5);
    QTest::mouseClick(viewport, Qt::RightButton, Qt::ShiftModifier, point);
    ASSERT_EQ(spy.size(), 1);
    // The click is given in viewport pixels but reported in pixels of the whole control, so the
    // point is mapped before comparing. The first two values are 2 for the right button and 1 for
    // Shift.
    const QPoint expected = viewport->mapTo(m_view, point);
    EXPECT_EQ(spy[0], (QList<QVariant>{2, 1, expected.x(), expected.y()}));

    int column = -1, line = -1;
    m_view->textPositionFromPoint(expected.x(), expected.y(), column, line);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(m_view->tokenAt(column, line).tokenClass, Comment);

    // The double click is reported once Scintilla has selected the word under it.
    QString selectedAtDoubleClick;
    QObject::connect(m_view, &SourceView::dblClick, m_view,
                     [&] { selectedAtDoubleClick = m_view->editor()->selectedText(); });
    QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
    EXPECT_EQ(selectedAtDoubleClick, "comment");

    // A handler's selection survives the release that reported it.
    QObject::connect(m_view, &SourceView::mouseUp, m_view, [this] { m_view->setSel(0, 1, 6, 1); });
    QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    EXPECT_EQ(m_view->editor()->selectedText(), "second");
}

TEST_F(SourceViewEventsTest, ReleasedKeysGoToTheWindowShortcut)
{
    auto* undo = new QAction("Undo", &m_window);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_window.addAction(undo);
    QSignalSpy fired(undo, &QAction::triggered);
    // Ctrl+Z is also an undo key of Scintilla itself. Without this release the editor could use
    // the key up before the window's action gets it.
    m_view->releaseKeys({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    showActive();
    // Gives the document something to undo. The action has no handler that changes text, so
    // "typed" is still there afterwards only if the editor did not run its own undo.
    m_view->document().insertImpl(0, 0, "typed", false);
    m_view->document().updateViews(128, 0, 0, 0, 0);

    QTest::keyClick(m_view->editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fired.size(), 1);
    EXPECT_EQ(m_view->text(), "typed");

    // Keys not released stay the editor's: Ctrl+A selects all and fires nothing.
    QTest::keyClick(m_view->editor(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_view->editor()->selectedText(), "typed");
    EXPECT_EQ(fired.size(), 1);
}

TEST_F(SourceViewEventsTest, FindWrapsAndReplaceAllIsOneUndo)
{
    m_view->setText("High low\nhigh HIGH");
    m_view->setSel(0, 1, 0, 1);
    // The second argument asks for matching case. The search starts at the caret, so the "high"
    // right there counts and is selected from column 0 to 4.
    ASSERT_TRUE(m_view->findText("high", true));
    int sc, sl, ec, el;
    m_view->getSel(sc, sl, ec, el);
    EXPECT_EQ((QList<int>{sc, sl, ec, el}), (QList<int>{0, 1, 4, 1}));
    m_view->findNext();
    EXPECT_EQ(m_view->caretY(), 1) << "the only match case-sensitively is itself, found again by wrapping";
    m_view->getSel(sc, sl, ec, el);
    EXPECT_EQ(sc, 0);

    EXPECT_FALSE(m_view->findText("absent", false));
    // Without matching case there are three hits: "High", "high" and "HIGH". The replacement
    // contains the search word, so the search has to go on after the inserted text, or it would
    // find its own output again.
    EXPECT_EQ(m_view->replaceAll("high", "high high", false), 3);
    EXPECT_EQ(m_view->text(), "high high low\nhigh high high high");
    m_view->document().undo();
    EXPECT_EQ(m_view->text(), "High low\nhigh HIGH");
}

TEST_F(SourceViewEventsTest, FindDialogIsModelessAndSearchesTheControl)
{
    m_view->setText("low HIGH\nhigh");
    m_view->findNext(); // no search yet: opens Find
    // The dialog is a child of the view, which is how it is found. The same pointer is used to the
    // end, since replace() shows this dialog again with the search text kept.
    auto* dialog = m_view->findChild<FindDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Find");
    // Asks whether the field itself is hidden within the dialog, which does not depend on the
    // dialog being on screen.
    EXPECT_FALSE(dialog->findChild<QLineEdit*>("replaceWith")->isVisibleTo(dialog));

    dialog->findChild<QLineEdit*>("findWhat")->setText("high");
    dialog->findChild<QCheckBox*>("matchCase")->setChecked(true);
    dialog->findChild<QPushButton*>("findNext")->click();
    EXPECT_EQ(m_view->caretY(), 1);
    EXPECT_EQ(m_view->editor()->selectedText(), "high");

    m_view->replace();
    EXPECT_EQ(dialog->windowTitle(), "Replace");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("findWhat")->text(), "high");
    dialog->findChild<QCheckBox*>("matchCase")->setChecked(false);
    dialog->findChild<QLineEdit*>("replaceWith")->setText("LOW");
    // Matching case is off now, so both "HIGH" and "high" are replaced. The "low" at the start is
    // not a match and keeps its small letters.
    dialog->findChild<QPushButton*>("replaceAll")->click();
    EXPECT_EQ(m_view->text(), "low LOW\nLOW");
    EXPECT_EQ(dialog->findChild<QLabel*>("status")->text(), "2 replaced");
}

} // namespace
