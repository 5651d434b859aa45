/*
 * Runs the Edit menu's commands in the started program and checks what they do to the document's
 * text, its selection, the clipboard and the enabled state of the commands. Tests of that state
 * often set it to the opposite of what they expect first, so that a pass shows the command itself
 * refreshed it. Text is put into the first document after the start, and the view is then used
 * directly to place the caret and read results.
 */
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/ClickedToken.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <Qsci/qsciscintilla.h>

using namespace components;

namespace {

class EditCommandsTest : public AppFixture {
protected:
    // The reference points into the running main window and is valid only until main is reset or
    // the document is closed.
    SourceView& startWithText(const QString& text)
    {
        app::MDIMain& w = start();
        SourceView& view = w.activeDocument()->View();
        view.setText(text);
        return view;
    }
    bool enabled(const char* id) { return main->commandBar().tool(id).isEnabled(); }
    void setEnabled(const char* id, bool on) { main->commandBar().tool(id).setEnabled(on); }
};

struct Selection {
    int startColumn, startLine, endColumn, endLine;
    // Lets EXPECT_EQ compare whole selections. Lines and columns count from 0, and the end column
    // lies just after the last selected character.
    bool operator==(const Selection&) const = default;
};

Selection selectionOf(const SourceView& view)
{
    Selection s{};
    view.getSel(s.startColumn, s.startLine, s.endColumn, s.endLine);
    return s;
}

TEST_F(EditCommandsTest, SelectAllAndSelectLineSelectAndRefreshCutAndCopy)
{
    const struct {
        const char* id;
        int caretLine;
        Selection selection;
    } cases[] = {
        {"ID_SelectAll", 0, {0, 0, 5, 2}},
        {"ID_SelectLine", 1, {0, 1, 2, 1}},
        {"ID_SelectLine", 2, {0, 2, 5, 2}},
    };
    SourceView& view = startWithText("abc\nde\nfghij");
    for (const auto& c : cases) {
        view.setSel(1, c.caretLine, 1, c.caretLine);
        setEnabled("ID_Cut", false);
        setEnabled("ID_Copy", false);
        choose(*main, c.id);
        EXPECT_EQ(selectionOf(view), c.selection) << c.id << " " << c.caretLine;
        EXPECT_TRUE(enabled("ID_Cut")) << c.id;
        EXPECT_TRUE(enabled("ID_Copy")) << c.id;
    }
}

TEST_F(EditCommandsTest, SelectAllByItsShortcutWithTheEditorFocused)
{
    SourceView& view = startWithText("abc\nde\nfghij");
    // A shortcut is matched only for the active window, so the key is sent once the window is
    // active and the editor has the focus.
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    view.editor()->setFocus();
    QTest::keyClick(view.editor(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectionOf(view), (Selection{0, 0, 5, 2}));
}

TEST_F(EditCommandsTest, SelectWordSelectsAndCutAndCopyFollowTheSelection)
{
    SourceView& view = startWithText("HIGH PORTB.0");
    view.setSel(4, 0, 4, 0); // the caret at the end of the word, where the selection leaves it
    setEnabled("ID_Cut", false);
    setEnabled("ID_Copy", false);
    choose(*main, "ID_SelectWord");
    EXPECT_EQ(selectionOf(view), (Selection{0, 0, 4, 0}));
    EXPECT_TRUE(enabled("ID_Cut"));
    EXPECT_TRUE(enabled("ID_Copy"));
}

TEST_F(EditCommandsTest, CutAndCopyRefreshPasteFromTheClipboard)
{
    const struct {
        const char* id;
        const char* textAfter;
    } cases[] = {
        {"ID_Copy", "HIGH PORTB.0"},
        {"ID_Cut", " PORTB.0"},
    };
    for (const auto& c : cases) {
        SourceView& view = startWithText("HIGH PORTB.0");
        // Starts from an empty clipboard, so that "HIGH" and the enabled Paste can only come from
        // the command under test.
        QApplication::clipboard()->clear();
        setEnabled("ID_Paste", false);
        view.setSel(0, 0, 4, 0);
        choose(*main, c.id);
        EXPECT_EQ(view.text(), c.textAfter) << c.id;
        EXPECT_EQ(QApplication::clipboard()->text(), "HIGH") << c.id;
        EXPECT_TRUE(enabled("ID_Paste")) << c.id;
        // Ends this run of the program before the next case starts another; view must not be used
        // after it.
        main.reset();
    }
}

TEST_F(EditCommandsTest, PasteUndoAndRedoRefreshUndoAndRedo)
{
    SourceView& view = startWithText("");
    QApplication::clipboard()->setText("LOW");
    // Both are set against what a paste must leave: something to undo and nothing to redo.
    setEnabled("ID_Undo", false);
    setEnabled("ID_Redo", true);
    choose(*main, "ID_Paste");
    EXPECT_EQ(view.text(), "LOW");
    EXPECT_TRUE(enabled("ID_Undo"));
    EXPECT_FALSE(enabled("ID_Redo"));

    choose(*main, "ID_Undo");
    EXPECT_EQ(view.text(), "");
    EXPECT_TRUE(enabled("ID_Redo"));
    // Compared with the document's own answer, because the text set at the start may itself count
    // as a step to undo.
    EXPECT_EQ(enabled("ID_Undo"), view.document().canUndo());

    choose(*main, "ID_Redo");
    EXPECT_EQ(view.text(), "LOW");
    EXPECT_FALSE(enabled("ID_Redo"));
    EXPECT_TRUE(enabled("ID_Undo"));
}

TEST_F(EditCommandsTest, FindReplaceAndFindNextWorkThroughTheControlsDialog)
{
    SourceView& view = startWithText("LOW x LOW");
    const struct {
        const char* id;
        const char* title;
        bool replaceShown;
    } cases[] = {{"ID_Find", "Find", false}, {"ID_Replace", "Replace", true}};
    QDialog* dialog = nullptr;
    for (const auto& c : cases) {
        choose(*main, c.id);
        // Looked up again for each command; after the loop it is the one shown for Replace, whose
        // Find Next button is used below.
        dialog = view.findChild<QDialog*>();
        ASSERT_NE(dialog, nullptr) << c.id;
        EXPECT_TRUE(dialog->isVisible()) << c.id;
        EXPECT_EQ(dialog->windowTitle(), c.title);
        EXPECT_EQ(dialog->findChild<QLineEdit*>("replaceWith")->isVisible(), c.replaceShown) << c.id;
    }
    dialog->findChild<QLineEdit*>("findWhat")->setText("LOW");
    QTest::mouseClick(dialog->findChild<QPushButton*>("findNext"), Qt::LeftButton);
    // The first LOW covers columns 0 to 3 of "LOW x LOW". The next search must go on to the second
    // one, at 6 to 9.
    EXPECT_EQ(selectionOf(view), (Selection{0, 0, 3, 0}));
    // Closed first, to show that Find Next works from the remembered search text without the
    // dialog.
    dialog->close();
    choose(*main, "ID_FindNext");
    EXPECT_EQ(selectionOf(view), (Selection{6, 0, 9, 0}));
}

TEST_F(EditCommandsTest, EditorCommandsReachTheDocumentWindowsAnswers)
{
    SourceView& view = startWithText("x");
    // The document window answers each code: 39 with its Goto Line dialog, 43 and 44 on the text.
    QString dialogTitle;
    // Queued before the command, since the handler runs while the modal dialog is up. Rejected
    // closes it without going to a line.
    prompter.answerModal([&dialogTitle](QDialog& dialog) {
        dialogTitle = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    choose(*main, "ID_GotoLine");
    EXPECT_EQ(dialogTitle, "Goto Line");
    choose(*main, "ID_Indent");
    EXPECT_EQ(view.text(), "\tx");
    choose(*main, "ID_Outdent");
    EXPECT_EQ(view.text(), "x");
}

TEST_F(EditCommandsTest, GotoLineWithNoDocumentReportsTheMissingObject)
{
    app::MDIMain& w = start();
    ASSERT_TRUE(w.activeDocument()->close());
    QApplication::processEvents();
    // The command stays enabled with no document open, which is how it can be chosen and reach the
    // error.
    ASSERT_TRUE(w.commandBar().tool("ID_GotoLine").isEnabled());
    prompter.answerMessage(Answer::OK);
    choose(w, "ID_GotoLine");
    // A single record also shows that closing the unmodified document asked nothing.
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, "Error( 91): Object variable or With block variable not set");
    EXPECT_EQ(prompter.records()[0].title, "File Error");
    EXPECT_EQ(prompter.records()[0].icon, Icon::None);
}

TEST_F(EditCommandsTest, OpeningTheEditMenuDisablesTokenColorOnlyWithoutAClickedToken)
{
    // The first row is the state before any mouse-up in a document window.
    const struct {
        int clickedClass;
        bool before, after;
    } cases[] = {
        {0, true, false}, {0, false, false}, {6, true, true}, {6, false, false}, {1, true, true},
    };
    start();
    for (const auto& c : cases) {
        main->workspace().ClickedTokenClass = c.clickedClass;
        setEnabled("ID_TokenColor", c.before);
        openMenu(*main, "ID_Edit");
        EXPECT_EQ(enabled("ID_TokenColor"), c.after) << c.clickedClass << " " << c.before;
    }
}

} // namespace
