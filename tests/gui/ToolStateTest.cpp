/*
 * Checks that the Window menu, the "Files: n" label and the enabled state of the menu items follow
 * the documents that are open, and that the edit keys act on the editor's own state. The tests
 * open documents through the fixture, act by menu, key or direct call, and read the result back
 * from the menus and the command bar. Most steps are followed by a turn of event processing, so
 * that posted work is done before the state is read. The keyboard tests build on the same helpers
 * but start with an active window, a focused editor and an empty clipboard.
 */
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <Qsci/qsciscintilla.h>

namespace {

// The entries that stand in the Window menu whatever is open. Whole lists are compared, so order
// and separators ("-") count as much as the captions.
const QStringList FixedEntries = {
    "Tile &Horizontally", "Tile &Vertically", "&Cascade", "&Arrange Icons", "-", "&Outline"};

class ToolStateTest : public AppFixture {
protected:
    QStringList windowMenu() { return menuTexts(*main, "ID_Window"); }
    // With no paths the result still ends in the separator: the six fixed entries and one more
    // "-".
    QStringList windowMenuWith(const QStringList& paths) { return FixedEntries + QStringList{"-"} + paths; }
    QString filesLabel()
    {
        // The label is known by its text alone. If none starts with "Files: ", the null string
        // returned below differs from whatever count a test expects.
        for (QLabel* label : main->commandBar().toolBar()->findChildren<QLabel*>())
            if (label->text().startsWith("Files: "))
                return label->text();
        return {};
    }
    // File > Open on a file of that name.
    void openAnother(const QString& file)
    {
        writeFile(file, "");
        openFromFileMenu(*main, prompter, path(file));
        QApplication::processEvents();
    }
    void closeDocument(const QString& file)
    {
        // A document's caption is its full path, so the bare name has to go through path() before
        // it can match.
        for (editor::frmEditor* doc : main->documents())
            if (doc->caption() == path(file)) {
                // ASSERT_TRUE leaves this helper, not the test that called it; the test goes on to
                // its own comparisons of menu and label.
                ASSERT_TRUE(doc->close());
            }
        QApplication::processEvents();
    }
    // A tool's state as its menu item shows it.
    bool itemEnabled(const char* menu, const char* caption)
    {
        // A caption that is not in the menu counts as disabled so that the test can go on, but it
        // is also reported. Without that report a misspelt caption would pass wherever false is
        // expected.
        QAction* item = menuEntry(*main, menu, caption);
        EXPECT_NE(item, nullptr) << caption;
        return item && item->isEnabled();
    }
};

TEST_F(ToolStateTest, TheWindowListFollowsOpenCloseAndReopen)
{
    startWith({path("a.pbp"), path("b.pbp")});
    EXPECT_EQ(windowMenu(), windowMenuWith({path("a.pbp"), path("b.pbp")}));
    EXPECT_EQ(filesLabel(), "Files: 2");

    closeDocument("a.pbp");
    EXPECT_EQ(windowMenu(), windowMenuWith({path("b.pbp")}));
    EXPECT_EQ(filesLabel(), "Files: 1");

    // Closing the last document takes out its entry but leaves the separator. That is why the
    // reopening below is checked for a second one.
    closeDocument("b.pbp");
    EXPECT_EQ(windowMenu(), windowMenuWith({}));
    EXPECT_EQ(filesLabel(), "Files: 0");

    openAnother("a.pbp");
    EXPECT_EQ(windowMenu(), windowMenuWith({path("a.pbp")})) << "no second separator";
    EXPECT_EQ(filesLabel(), "Files: 1");
    // The reopened document must carry its path as tag as well, not just show it in the menu.
    EXPECT_EQ(main->activeDocument()->tag(), path("a.pbp"));

    openAnother("c.pbp");
    EXPECT_EQ(windowMenu(), windowMenuWith({path("a.pbp"), path("c.pbp")}));
    EXPECT_EQ(filesLabel(), "Files: 2");
}

TEST_F(ToolStateTest, AnEntryAlreadyListedIsSkippedButTheCountStillFollows)
{
    start(path("a.pbp"));
    // start() has already listed this path, so the second call must add no entry; the label has to
    // stay at the one document that is open, not go up to 2.
    main->addWindowListEntry(path("a.pbp"));
    EXPECT_EQ(windowMenu(), windowMenuWith({path("a.pbp")}));
    EXPECT_EQ(filesLabel(), "Files: 1");
}

TEST_F(ToolStateTest, ChoosingAWindowMenuEntryActivatesItsDocument)
{
    app::MDIMain& w = startWith({path("a.pbp"), path("b.pbp"), path("c.pbp")});
    QApplication::setActiveWindow(&w);
    // Qt reports a focus widget only while one of the program's windows is active, so without this
    // wait the focus check at the end could not hold.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QList<editor::frmEditor*> docs = w.documents();
    // The document opened last is in front. Choosing the first one is therefore a real change and
    // not a command that finds its work done.
    ASSERT_EQ(w.activeDocument(), docs[2]);
    QAction* entry = menuEntry(w, "ID_Window", path("a.pbp"));
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w.activeDocument(), docs[0]);
    // Being the active document is not enough: the keyboard focus must have moved into its window
    // too.
    EXPECT_TRUE(docs[0]->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(ToolStateTest, AnEntryForAPathWithoutADotActivatesItsWindow)
{
    // The case needs a full path with no dot in it at all, and the temporary folder is part of
    // that path.
    if (path("Makefile").contains('.'))
        GTEST_SKIP() << "the temporary folder's name has a dot";
    app::MDIMain& w = startWith({path("Makefile"), path("b.pbp")});
    ASSERT_EQ(w.activeDocument()->caption(), path("b.pbp"));
    menuEntry(w, "ID_Window", path("Makefile"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w.activeDocument()->caption(), path("Makefile"));
}

TEST_F(ToolStateTest, ActivatingADocumentTakesUndoAndRedoFromIt)
{
    app::MDIMain& w = startWith({path("a.pbp"), path("b.pbp")});
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // b.pbp was opened last, so the typing goes there and a.pbp keeps an empty undo history.
    QsciScintilla* editor = w.activeDocument()->View().editor();
    editor->setFocus();
    QTest::keyClicks(editor, "HIGH");
    QApplication::processEvents(); // the editor reports its line changes at the next turn
    ASSERT_TRUE(w.activeDocument()->View().document().canUndo());

    // From a document with something to undo to one without: both tools must go off, although
    // nothing was undone.
    menuEntry(w, "ID_Window", path("a.pbp"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(itemEnabled("ID_Edit", "&Undo"));
    EXPECT_FALSE(itemEnabled("ID_Edit", "&Redo"));

    // The typing has marked b.pbp as changed, so its entry is found only with the "*" at the end
    // of its text.
    menuEntry(w, "ID_Window", path("b.pbp") + "*")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(itemEnabled("ID_Edit", "&Undo"));
    EXPECT_FALSE(itemEnabled("ID_Edit", "&Redo"));
}

TEST_F(ToolStateTest, WithNoDocumentTheDocumentToolsAreOffAndTheOthersAsTheyWere)
{
    app::MDIMain& w = start();
    // These two tools are put in opposite states before the close. Token Color must then still be
    // on and the foreground colour still off, which shows that closing leaves them alone instead
    // of setting them all one way.
    w.commandBar().tool("ID_TokenColor").setEnabled(true);
    w.commandBar().tool("ID_SelectionTextForegroundColor").setEnabled(false);
    ASSERT_TRUE(w.activeDocument()->close());
    QApplication::processEvents();
    // Each row names a menu, an item in it and the state expected once no document is left. Rows
    // with true guard the tools that must stay usable, such as New and Open.
    const struct {
        const char* menu;
        const char* caption;
        bool enabled;
    } items[] = {
        {"ID_File", "&Close", false},
        {"ID_File", "&Save", false},
        {"ID_File", "Save &As", false},
        {"ID_File", "&Print", false},
        {"ID_File", "&New", true},
        {"ID_File", "&Open", true},
        {"ID_File", "E&xit", true},
        {"ID_Edit", "&Undo", false},
        {"ID_Edit", "&Redo", false},
        {"ID_Edit", "Cu&t", false},
        {"ID_Edit", "&Copy", false},
        {"ID_Edit", "&Paste", false},
        {"ID_Edit", "Select &All", false},
        {"ID_Edit", "Select &Line", false},
        {"ID_Edit", "Select &Word", false},
        {"ID_Edit", "&Background Color", false},
        {"ID_Edit", "&Token Color", true},
        {"ID_Edit", "&Find", false},
        {"ID_Edit", "Find &Next", false},
        {"ID_Edit", "R&eplace", false},
        {"ID_Edit", "&Goto Line", true},
        {"ID_SelectionColor", "Selection Text Foreground Color", false},
        {"ID_SelectionColor", "Selection Text Background Color", true},
        {"ID_CMenu", "&Compile", false},
        {"ID_CMenu", "Compile and &Program", false},
        {"ID_CMenu", "Compiler &Options", true},
        {"ID_Programmer", "&Launch Programmer", true},
        {"ID_Programmer", "&Programmer Options", true},
        {"ID_Options", "&No Margin", false},
        {"ID_Options", "&Fixed Margin", false},
        {"ID_Options", "&Scrolling Margin", false},
        {"ID_Tools", "&Configuration Bits", false},
        {"ID_Window", "Tile &Horizontally", true},
        {"ID_Help", "Check for &Update", true},
    };
    for (const auto& item : items)
        EXPECT_EQ(itemEnabled(item.menu, item.caption), item.enabled) << item.caption;
    // The device list and the two indent tools are looked up on the command bar by identifier
    // instead of through a menu item.
    EXPECT_FALSE(w.commandBar().comboBox("ID_Device")->isEnabled());
    for (const char* id : {"ID_Indent", "ID_Outdent"})
        EXPECT_FALSE(w.commandBar().tool(id).action()->isEnabled()) << id;
}

TEST_F(ToolStateTest, EnablingWithNoDocumentWindowLeavesUndoAndRedoAsTheyWere)
{
    app::MDIMain& w = start();
    ASSERT_TRUE(w.activeDocument()->close());
    QApplication::processEvents();
    // Undo is off after the close and Redo is switched on by hand. As the two differ, a call that
    // wrote one common state to both would be noticed.
    w.commandBar().tool("ID_Redo").setEnabled(true);
    // With no document there is no undo history to take a state from, so Undo and Redo keep theirs
    // while Cut, Compile and the device list are switched on.
    w.enableTools(true);
    EXPECT_FALSE(itemEnabled("ID_Edit", "&Undo"));
    EXPECT_TRUE(itemEnabled("ID_Edit", "&Redo"));
    EXPECT_TRUE(itemEnabled("ID_Edit", "Cu&t"));
    EXPECT_TRUE(itemEnabled("ID_CMenu", "&Compile"));
    EXPECT_TRUE(itemEnabled("ID_CMenu", "Compile and &Program"));
    EXPECT_TRUE(w.commandBar().comboBox("ID_Device")->isEnabled());
    EXPECT_TRUE(w.commandBar().redraw());
}

class EditorKeysTest : public ToolStateTest {
protected:
    // The program in front, the caret in its document, the mouse resting on the toolbar.
    QsciScintilla& focusedEditor(const QString& text)
    {
        // Text left on the clipboard by an earlier test would make Paste available from the start.
        QApplication::clipboard()->clear();
        writeFile("keys.pbp", text.toUtf8());
        app::MDIMain& w = start(path("keys.pbp"));
        QApplication::setActiveWindow(&w);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        QsciScintilla& editor = *w.activeDocument()->View().editor();
        editor.setFocus();
        QTest::mouseMove(w.commandBar().toolBar(), QPoint(5, 5));
        QApplication::processEvents();
        return editor;
    }
};

TEST_F(EditorKeysTest, CtrlVPastesWhatAnotherProgramCopiedWithoutTouchingTheMouse)
{
    QsciScintilla& editor = focusedEditor("HIGH 1\n");
    QTest::mouseMove(editor.viewport(), QPoint(60, 5)); // over the text while there is nothing to paste
    QTest::mouseMove(main->commandBar().toolBar(), QPoint(5, 5));
    ASSERT_FALSE(itemEnabled("ID_Edit", "&Paste"));
    QApplication::clipboard()->setText("PAUSE 10 "); // copied in another program
    // No event turn and no mouse move lies between the copy and this check, so the item has to
    // follow the clipboard without either.
    EXPECT_TRUE(itemEnabled("ID_Edit", "&Paste"));
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    // The caret is still at the start of the text, so the pasted words, with their trailing blank,
    // come before "HIGH 1".
    EXPECT_EQ(main->activeDocument()->View().text(), "PAUSE 10 HIGH 1\n");

    QApplication::clipboard()->clear();
    EXPECT_FALSE(itemEnabled("ID_Edit", "&Paste"));
}

TEST_F(EditorKeysTest, CtrlCAfterSelectWordCopiesTheWord)
{
    QsciScintilla& editor = focusedEditor("HIGH PORTB.0\n");
    for (int i = 0; i < 4; ++i) // to the end of the word, where Select Word leaves the caret
        QTest::keyClick(&editor, Qt::Key_Right, {});
    // Moving the caret selects nothing, so Cut is still off; the change seen next comes from
    // Select Word alone.
    ASSERT_FALSE(itemEnabled("ID_Edit", "Cu&t"));
    choose(*main, "ID_SelectWord"); // Edit > Select Word
    EXPECT_TRUE(itemEnabled("ID_Edit", "Cu&t"));
    EXPECT_TRUE(itemEnabled("ID_Edit", "&Copy"));
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    // Just the four letters, without the blank that follows them in the text.
    EXPECT_EQ(QApplication::clipboard()->text(), "HIGH");

    QTest::keyClick(&editor, Qt::Key_End, {});
    EXPECT_FALSE(itemEnabled("ID_Edit", "&Copy")) << "the selection is gone";
}

TEST_F(EditorKeysTest, AnEditKeyInTheEditorDoesItsJobWhateverTheToolShows)
{
    QsciScintilla& editor = focusedEditor("LOW 1\n");
    // Typed and taken back at once, before the editor has reported the change.
    QTest::keyClicks(&editor, "X");
    // No event turn has passed since the typing, so the tool does not know of the change yet.
    // Ctrl+Z must work from the editor's own history all the same.
    ASSERT_FALSE(itemEnabled("ID_Edit", "&Undo"));
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(main->activeDocument()->View().text(), "LOW 1\n");

    // The same with the tools switched off behind the editor's back.
    QTest::keyClick(&editor, Qt::Key_End, Qt::ShiftModifier);
    // Shift+End has selected "LOW 1" without the line break. Both tools are now off although there
    // is a selection, and the keys must still copy and cut it.
    main->commandBar().tool("ID_Copy").setEnabled(false);
    main->commandBar().tool("ID_Cut").setEnabled(false);
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "LOW 1");
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    // The cut takes the five selected characters and leaves the line break.
    EXPECT_EQ(main->activeDocument()->View().text(), "\n");
    main->commandBar().tool("ID_Paste").setEnabled(false);
    // The first paste leaves the caret behind its text, so the second one lands after it and gives
    // "LOW 1LOW 1".
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(main->activeDocument()->View().text(), "LOW 1LOW 1\n");
}

} // namespace
