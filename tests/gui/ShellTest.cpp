#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <Qsci/qsciscintilla.h>

using namespace components;

namespace {

class ShellTest : public AppFixture {};

TEST_F(ShellTest, ShortcutsFireTheirToolOnceWhileTheEditorHasTheFocus)
{
    app::MDIMain& w = start();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QsciScintilla* editor = w.activeDocument()->View().editor();
    editor->setFocus();
    QTest::keyClicks(editor, "abc");
    ASSERT_EQ(w.activeDocument()->View().text(), "abc");
    w.commandBar().tool("ID_Undo").setEnabled(true); // a disabled tool's shortcut does nothing
    QApplication::clipboard()->setText("kept");
    QSignalSpy clicks(&w.commandBar(), &CommandBar::toolClick);
    // F5 compiles, and no compiler is configured beside this program: the path message comes,
    // then the Compiler Options dialog, which is cancelled.
    prompter.answerMessage(Answer::OK);
    prompter.answerModal([](QDialog&) { return int(QDialog::Rejected); });
    // Ctrl+G opens Goto Line, which is cancelled too.
    prompter.answerModal([](QDialog&) { return int(QDialog::Rejected); });
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* id;
    } keys[] = {
        {Qt::Key_F5, Qt::NoModifier, "ID_Compile"},       {Qt::Key_Z, Qt::ControlModifier, "ID_Undo"},
        {Qt::Key_A, Qt::ControlModifier, "ID_SelectAll"}, {Qt::Key_L, Qt::ControlModifier, "ID_SelectLine"},
        {Qt::Key_F3, Qt::NoModifier, "ID_FindNext"},      {Qt::Key_G, Qt::ControlModifier, "ID_GotoLine"},
    };
    for (const auto& k : keys) {
        clicks.clear();
        QTest::keyClick(editor, k.key, k.modifiers);
        ASSERT_EQ(clicks.count(), 1) << k.id;
        EXPECT_EQ(clicks.at(0).at(0).toString(), k.id);
    }
    // Each key ran its command and the editor's own binding not at all: the one Undo took the
    // typing back, and the editor's Ctrl+L (cut the line) left the clipboard alone.
    EXPECT_EQ(w.activeDocument()->View().text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(ShellTest, OnlyTheHelpPanelTakesExtraWidth)
{
    app::MDIMain& w = start();
    auto panel = [&](int n) { return w.statusBar()->findChild<QLabel*>(QStringLiteral("panel%1").arg(n)); };
    ASSERT_TRUE(panel(1) && panel(2) && panel(3));
    EXPECT_GE(panel(1)->width(), 100);
    EXPECT_GE(panel(2)->width(), 64);
    EXPECT_GE(panel(3)->width(), 40);
    const int w1 = panel(1)->width(), w2 = panel(2)->width(), w3 = panel(3)->width();
    w.resize(w.width() + 200, w.height());
    QApplication::processEvents();
    EXPECT_EQ(panel(1)->width(), w1);
    EXPECT_EQ(panel(3)->width(), w3);
    EXPECT_EQ(panel(2)->width(), w2 + 200);
    EXPECT_TRUE(w.statusBar()->isSizeGripEnabled());
}

TEST_F(ShellTest, WindowMenuEntryFocusesThatDocument)
{
    app::MDIMain& w = start();
    editor::frmEditor* first = w.activeDocument();
    choose(w, "ID_New");
    ASSERT_NE(w.activeDocument(), first);
    emit w.commandBar().toolClick(first->windowTitle());
    QApplication::processEvents();
    EXPECT_EQ(w.activeDocument(), first);
}

TEST_F(ShellTest, ExitClosesTheMainWindow)
{
    app::MDIMain& w = start();
    emit w.commandBar().toolClick("ID_Exit");
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(setting("Startup", "WindowState"), "0");
}

} // namespace
