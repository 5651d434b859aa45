// What the first frame does not show is made when the user first reaches it: a menu's entries when
// it first opens, the dialogs and the output window when first asked for. The shortcuts of the
// menu entries work from the start all the same.
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <vector>

using namespace components;

namespace {

// Drives the menus with real clicks and keys, since filling them on first opening depends on the
// events a user would cause.
class MenuOnFirstShowTest : public AppFixture {
protected:
    // Key presses and shortcuts need an active window, so the window is activated and waited for
    // before a test goes on. The file has two lines with CR LF ends, which the selection checks
    // rely on.
    app::MDIMain& startActive()
    {
        writeFile(QStringLiteral("blink.pbp"), "first line\r\nsecond line\r\n");
        app::MDIMain& w = start(path(QStringLiteral("blink.pbp")));
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // The menu behind a title of the menu bar, as the menu bar holds it.
    QMenu* barMenu(const QString& title) const
    {
        // A title that is not found records a failure without stopping the test and returns null,
        // so a caller that uses the menu further should assert on the pointer first.
        for (QAction* action : main->commandBar().menuBar()->actions())
            if (action->text() == title)
                return action->menu();
        ADD_FAILURE() << "no menu " << title.toStdString();
        return nullptr;
    }
    static QStringList shown(const QMenu& menu)
    {
        // Reads the actions as they are now and does not open the menu, so it can also show that a
        // menu is still empty. Separators come out as "-".
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    void clickTitle(QMenu& menu)
    {
        QMenuBar* bar = main->commandBar().menuBar();
        // The click lands in the middle of the title's rectangle on the bar, so the menu opens the
        // way it does for a user.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu.menuAction()).center());
        QApplication::processEvents();
    }
    // Windows of their own other than the main window, its menus and the lists of its combo boxes.
    static QStringList otherWindows(const QWidget& main)
    {
        QStringList names;
        // The popup list of a combo box is a private Qt class, so it can be told apart only by its
        // class name. The names are sorted because Qt gives top-level widgets in no promised
        // order.
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget != &main && !qobject_cast<const QMenu*>(widget) &&
                !widget->inherits("QComboBoxPrivateContainer"))
                names.append(QString::fromLatin1(widget->metaObject()->className()));
        names.sort();
        return names;
    }
};

} // namespace

TEST_F(MenuOnFirstShowTest, AMenuGetsItsEntriesAsTheUserFirstOpensIt)
{
    startActive();
    QMenu* edit = barMenu(QStringLiteral("&Edit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->actions().isEmpty());
    QStringList entriesAtClick;
    // The handler notes what the menu holds at the moment its event arrives. If the event came
    // before the entries were made, the text after "ID_Edit: " would be empty. Passing the menu as
    // context ends the connection together with the menu.
    QObject::connect(&main->commandBar(), &CommandBar::toolClick, edit,
                     [&](const QString& id) { entriesAtClick.append(id + ": " + shown(*edit).join('|')); });

    clickTitle(*edit);
    ASSERT_TRUE(edit->isVisible());
    const QStringList entries = {"&Undo",
                                 "&Redo",
                                 "-",
                                 "Cu&t",
                                 "&Copy",
                                 "&Paste",
                                 "-",
                                 "Select &All",
                                 "Select &Line",
                                 "Select &Word",
                                 "-",
                                 "&Selection Color",
                                 "&Background Color",
                                 "&Token Color",
                                 "-",
                                 "&Find",
                                 "Find &Next",
                                 "R&eplace",
                                 "Find in F&iles",
                                 "&Goto Line",
                                 "-",
                                 "Go to &Definition",
                                 "Navigate Bac&k",
                                 "Navigate F&orward"};
    EXPECT_EQ(shown(*edit), entries);
    // The menu's own event comes with its entries already there.
    EXPECT_EQ(entriesAtClick, QStringList{"ID_Edit: " + entries.join('|')});

    // Entry 11, counted from 0 with separators included, is Selection Color. Its submenu follows
    // the same rule and is still empty although its parent is already open.
    QMenu* selection = edit->actions().at(11)->menu();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->actions().isEmpty());
    // S is the marked letter of Selection Color, so the key opens the submenu. Two Escapes are
    // needed afterwards, one for the submenu and one for the Edit menu.
    QTest::keyClick(edit, Qt::Key_S);
    QApplication::processEvents();
    EXPECT_TRUE(selection->isVisible());
    EXPECT_EQ(shown(*selection), QStringList({"Selection Text Foreground Color", "Selection Text Background Color"}));
    QTest::keyClick(selection, Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_Escape);

    // Opened again, the menu holds each entry once.
    clickTitle(*edit);
    EXPECT_EQ(shown(*edit), entries);
    QTest::keyClick(edit, Qt::Key_Escape);
}

TEST_F(MenuOnFirstShowTest, ShortcutsOfEntriesOffTheToolbarWorkBeforeAnyMenuOpens)
{
    startActive();
    QsciScintilla* editor = main->activeDocument()->View().editor();
    struct Case {
        Qt::Key key;
        QString selected;
    };
    const std::vector<Case> cases = {
        {Qt::Key_A, "first line\r\nsecond line\r\n"}, // Select All
        {Qt::Key_L, "first line"},                    // Select Line
        {Qt::Key_J, "first"},                         // Select Word
    };
    for (const Case& c : cases) {
        editor->setCursorPosition(0, 2);
        QTest::keyClick(editor, c.key, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(editor->selectedText().toStdString(), c.selected.toStdString()) << c.key;
    }
    // The menu is still empty after three working shortcuts, so they cannot have worked by filling
    // it first.
    EXPECT_TRUE(barMenu(QStringLiteral("&Edit"))->actions().isEmpty());
}

TEST_F(MenuOnFirstShowTest, NoDialogAndNoOutputWindowUntilTheUserAsks)
{
    app::MDIMain& w = startActive();
    // Checked before the shortcut is pressed, so that the dialog found afterwards must come from
    // Ctrl+F.
    EXPECT_EQ(otherWindows(w), QStringList());
    EXPECT_EQ(outputWindow(), nullptr);

    QTest::keyClick(w.activeDocument()->View().editor(), Qt::Key_F, Qt::ControlModifier);
    QApplication::processEvents();
    // Comparing the whole list also proves that asking for one dialog does not bring others into
    // being.
    EXPECT_EQ(otherWindows(w), QStringList{"components::FindDialog"});
}
