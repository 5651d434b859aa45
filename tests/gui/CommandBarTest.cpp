/*
 * Tests the command bar built from the program's own command set: menus, toolbar, shortcuts, the
 * device combo box and the entries added while it runs. Tools are looked up by identifier in any
 * letter case and handed out as small handles, so a change made through one handle shows in the
 * menu, on the toolbar and in later lookups. Activity comes back through signals, which spies in
 * the fixture record and the tests compare as lists of identifiers. Tests that press shortcut keys
 * must first show and activate the window.
 */
#include "components/CommandBar.h"
#include "app/logic/CommandTable.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using components::CommandBar;

namespace {

// The members are built in the order they are declared: the bar needs the window, and the spies
// need the bar to connect to. In reverse, the bar is deleted before the window that would
// otherwise delete it too.
class CommandBarTest : public ::testing::Test {
protected:
    CommandBarTest()
        : bar(std::make_unique<CommandBar>(window, app::commandSet())), clicks(bar.get(), &CommandBar::toolClick),
          closeUps(bar.get(), &CommandBar::comboCloseUp)
    {
    }

    // Gives the identifiers in the order the clicks came, so a comparison checks order and number
    // as well as content.
    QStringList clickedIds() const
    {
        QStringList ids;
        for (const QList<QVariant>& args : clicks)
            ids.append(args.at(0).toString());
        return ids;
    }

    // Shortcuts work in the active window, so keys sent to a hidden or inactive one would raise
    // nothing.
    void showActive()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QMainWindow window;
    std::unique_ptr<CommandBar> bar;
    QSignalSpy clicks;
    QSignalSpy closeUps;
};

// The ampersand tests the escaping in menu texts, and the mixed case tests that lookups ignore
// case while the path keeps its spelling.
const QString aPath = QStringLiteral("/home/me/Tom & Jerry/blink.pbp");

} // namespace

TEST_F(CommandBarTest, BuildsTheMenuBarAndToolbarFromTheSet)
{
    QStringList titles;
    for (const QAction* action : bar->menuBar()->actions())
        titles.append(action->text());
    EXPECT_EQ(titles,
              QStringList({"&File", "&Edit", "&Compile", "&Programmer", "&Options", "&Tools", "&Window", "&Help"}));
    // Separators count as entries: this menu has six, one of them a separator. Positions given to
    // addEntry count them too.
    EXPECT_EQ(bar->entryIds("ID_Window"),
              QStringList({"ID_TileH", "ID_TileV", "ID_Cascade", "ID_Arrange", "separator", "ID_Outline"}));
    EXPECT_EQ(bar->entryCount("ID_File"), 15);
    EXPECT_EQ(bar->entryIds("ID_Help").at(1), "ID_VennickSystemsontheWeb");
    // A submenu is an entry of its parent and can also be looked up by its own identifier.
    EXPECT_EQ(bar->menu("ID_Help")->actions().at(1)->menu(), bar->menu("ID_VennickSystemsontheWeb"));
    EXPECT_EQ(bar->toolBar()->objectName(), "Standard");
    EXPECT_EQ(bar->toolIds().first(), "ID_File");
    EXPECT_EQ(bar->toolIds().size(), static_cast<qsizetype>(app::commandSet().tools.size()));
}

TEST_F(CommandBarTest, LookupIgnoresCaseAndKeepsTheDefinedIdentifier)
{
    const components::Tool cut = bar->tool("ID_CUT");
    ASSERT_FALSE(cut.isNull());
    EXPECT_EQ(cut.id(), "ID_Cut");
    EXPECT_EQ(cut.action(), bar->tool("id_cut").action());
    EXPECT_TRUE(bar->tool("ID_NoSuchTool").isNull());

    // An unknown identifier gives a null tool instead of an error. Its setter can be called on a
    // copy, and its id is an empty string.
    const components::Tool none = bar->tool("ID_NoSuchTool");
    components::Tool copy = none;
    copy.setEnabled(false);
    EXPECT_EQ(copy.id(), QString());
}

TEST_F(CommandBarTest, ActionsCarryCaptionTooltipAndShortcut)
{
    const components::Tool print = bar->tool("ID_Print");
    EXPECT_EQ(print.action()->text(), "&Print");
    // The blank at the end comes from the command set and is passed on untrimmed.
    EXPECT_EQ(print.tooltip(), "Print ");
    EXPECT_EQ(print.action()->toolTip(), "Print ");
    EXPECT_EQ(bar->tool("ID_Compile").shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(bar->tool("ID_CompileAndProgram").shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(bar->tool("ID_New").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));

    const QList<QKeySequence> keys = bar->shortcutKeys();
    EXPECT_EQ(keys.size(), 26);
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::Key_F9)));
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)));
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::Key_F8)));
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::Key_F3)));
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::CTRL | Qt::Key_J)));
    // Reading a shortcut and writing it back must give the same text. A misspelt key name would
    // come back changed or empty, while a tool without a shortcut passes with an empty text.
    for (const components::ToolDef& def : app::commandSet().tools) {
        const QString text = QString::fromStdString(def.shortcut);
        EXPECT_EQ(QKeySequence::fromString(text, QKeySequence::PortableText).toString(QKeySequence::PortableText), text)
            << def.id;
    }
}

TEST_F(CommandBarTest, ToolbarButtonsShareTheMenuActions)
{
    auto* button = qobject_cast<QToolButton*>(bar->toolBar()->widgetForAction(bar->tool("ID_Cut").action()));
    ASSERT_NE(button, nullptr);
    // The button and the fourth entry of the Edit menu hold the same QAction, so enabling, caption
    // and clicks cannot drift apart.
    EXPECT_EQ(button->defaultAction(), bar->menu("ID_Edit")->actions().at(3));
    EXPECT_EQ(button->toolTip(), "Cut");
}

// Looked up as "id_selectall", the tool still reports "ID_SelectAll", so a receiver can compare
// with the defined spelling.
TEST_F(CommandBarTest, TriggeringAnActionRaisesToolClickWithTheDefinedId)
{
    bar->tool("id_selectall").action()->trigger();
    bar->menu("ID_VennickSystemsontheWeb")->actions().at(2)->trigger();
    EXPECT_EQ(clickedIds(), QStringList({"ID_SelectAll", "ID_BugReport"}));
}

// Opening a menu raises the same signal as a command, which lets a receiver bring the entries up
// to date before they are used. popup() returns at once, so the menu is hidden by hand before the
// next round.
TEST_F(CommandBarTest, OpeningAMenuOrSubmenuRaisesToolClickWithItsId)
{
    for (const QString id : {"ID_Edit", "ID_SelectionColor"}) {
        QMenu* menu = bar->menu(id.toUpper());
        ASSERT_NE(menu, nullptr);
        menu->popup(QPoint(10, 10));
        menu->hide();
    }
    EXPECT_EQ(clickedIds(), QStringList({"ID_Edit", "ID_SelectionColor"}));
}

TEST_F(CommandBarTest, PopupMenuShowsTheMenuAndReturnsWhenItCloses)
{
    QMenu* edit = bar->menu("ID_Edit");
    // popupMenu returns when the menu closes, so the close has to be queued beforehand. Without it
    // the call would wait for a user.
    QTimer::singleShot(0, edit, &QMenu::close);
    bar->popupMenu("ID_EDIT", QPoint(20, 20));
    EXPECT_EQ(clickedIds(), QStringList({"ID_Edit"}));
    EXPECT_FALSE(edit->isVisible());
}

// Qt fires neither of two actions that share a key in the same window. One action for both the
// menu and the toolbar avoids that, and the list would also show a doubled click.
TEST_F(CommandBarTest, ShortcutFiresItsToolExactlyOnce)
{
    showActive();
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(clickedIds(), QStringList({"ID_New", "ID_Compile"}));
}

TEST_F(CommandBarTest, DisablingByAnyCaseDisablesTheToolEverywhere)
{
    showActive();
    components::Tool cut = bar->tool("ID_CUT");
    cut.setEnabled(false);
    EXPECT_FALSE(bar->tool("ID_Cut").isEnabled());
    EXPECT_FALSE(bar->toolBar()->widgetForAction(cut.action())->isEnabled());
    // Ctrl+X belongs to the disabled tool and must raise nothing.
    QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(clickedIds().isEmpty());

    cut.setEnabled(true);
    cut.action()->trigger();
    EXPECT_EQ(clickedIds(), QStringList({"ID_Cut"}));
}

TEST_F(CommandBarTest, DisablingTheDeviceToolDisablesItsComboWithoutACloseUp)
{
    // The combo box is a widget of its own on the toolbar, so the tool's state has to be carried
    // over to it in both directions. Neither step may look like a choice from the list.
    bar->tool("id_device").setEnabled(false);
    EXPECT_FALSE(bar->comboBox("ID_Device")->isEnabled());
    EXPECT_FALSE(bar->tool("ID_Device").isEnabled());
    bar->tool("ID_Device").setEnabled(true);
    EXPECT_TRUE(bar->comboBox("ID_Device")->isEnabled());
    EXPECT_EQ(closeUps.count(), 0);
}

TEST_F(CommandBarTest, RecentFileEntriesStartHiddenAndShowWhenAsked)
{
    for (const QString id : {"ID_File1", "ID_File2", "ID_File3", "ID_File4"})
        EXPECT_FALSE(bar->tool(id).isVisible()) << id.toStdString();
    EXPECT_TRUE(bar->tool("ID_Exit").isVisible());

    components::Tool first = bar->tool("id_file1");
    first.setCaption("&1 " + aPath);
    first.setVisible(true);
    // Index 9 is the place of ID_File1 in the File menu. The entry exists from the start and is
    // merely shown, so the entries after it keep their indexes.
    EXPECT_TRUE(bar->menu("ID_File")->actions().at(9)->isVisible());
    // setCaption takes the text as it stands, so "&1" makes 1 the access key and the ampersand in
    // the path is not doubled.
    EXPECT_EQ(bar->menu("ID_File")->actions().at(9)->text(), "&1 " + aPath);
    EXPECT_EQ(first.caption(), "&1 " + aPath);
}

TEST_F(CommandBarTest, WindowListGrowsWithSeparatorAndPathEntries)
{
    const QString second = QStringLiteral("/tmp/second.pbp");
    // Positions start at 1. With six entries the count plus one is 7, just past the end.
    EXPECT_TRUE(bar->addEntry("ID_Window", aPath, bar->entryCount("ID_Window") + 1));
    // Position 7 now holds the path, so the separator goes in front of it and the path moves to 8.
    // The word is recognised in any letter case.
    EXPECT_TRUE(bar->addEntry("ID_WINDOW", "Separator", 7));
    // A position beyond the end appends.
    EXPECT_TRUE(bar->addEntry("ID_Window", second, 99));
    EXPECT_EQ(bar->entryIds("ID_Window"), QStringList({"ID_TileH", "ID_TileV", "ID_Cascade", "ID_Arrange", "separator",
                                                       "ID_Outline", "separator", aPath, second}));
    EXPECT_EQ(bar->entryCount("ID_Window"), 9);

    // The action list counts from 0, so position 8 is index 7.
    QAction* entry = bar->menu("ID_Window")->actions().at(7);
    // Qt reads a single ampersand as the mark of an access key. Doubled, it shows as the character
    // itself.
    EXPECT_EQ(entry->text(), QString(aPath).replace("&", "&&"));
    EXPECT_EQ(bar->tool(aPath.toUpper()).id(), aPath);
    entry->trigger();
    EXPECT_EQ(clickedIds(), QStringList({aPath}));

    // Refused in turn: an identifier already in use apart from its case, a parent that is a
    // command and not a menu, and a parent that does not exist. The count of 9 shows that no
    // half-made entry stays behind.
    EXPECT_FALSE(bar->addEntry("ID_Window", aPath.toUpper(), 1));
    EXPECT_FALSE(bar->addEntry("ID_TileH", "x.pbp", 1));
    EXPECT_FALSE(bar->addEntry("ID_NoMenu", "x.pbp", 1));
    EXPECT_EQ(bar->entryCount("ID_Window"), 9);
}

TEST_F(CommandBarTest, RemovingAnEntryLeavesTheRestAndForgetsTheTool)
{
    bar->addEntry("ID_Window", "separator", 7);
    bar->addEntry("ID_Window", aPath, 8);
    // The fourth argument sets a caption. Without it the identifier serves as the text.
    bar->addEntry("ID_Window", "/tmp/b.pbp", 9, "&B");
    EXPECT_EQ(bar->menu("ID_Window")->actions().at(8)->text(), "&B");

    // The first call finds the entry despite the case. The second returns false because it is
    // gone, and the lookup then gives a null tool.
    EXPECT_TRUE(bar->removeEntry("ID_Window", aPath.toLower()));
    EXPECT_FALSE(bar->removeEntry("ID_Window", aPath));
    EXPECT_TRUE(bar->tool(aPath).isNull());
    EXPECT_EQ(bar->entryIds("ID_Window"), QStringList({"ID_TileH", "ID_TileV", "ID_Cascade", "ID_Arrange", "separator",
                                                       "ID_Outline", "separator", "/tmp/b.pbp"}));

    // A removed identifier is free again; a leftover in the lookup would make this a refused
    // duplicate.
    EXPECT_TRUE(bar->addEntry("ID_Window", aPath, 99));
    EXPECT_EQ(bar->entryIds("ID_Window").last(), aPath);
}

TEST_F(CommandBarTest, ComboKeepsItsListAndSelection)
{
    bar->comboAddItem("ID_Device", "16F84");
    bar->comboAddItem("id_device", "16F628");
    EXPECT_EQ(bar->comboCount("ID_Device"), 2);
    EXPECT_EQ(bar->comboItem("ID_Device", 1), "16F628");
    EXPECT_EQ(bar->comboItem("ID_Device", 2), QString());
    // A plain QComboBox selects the first item added to an empty list. Here nothing is selected
    // until setComboIndex is called.
    EXPECT_EQ(bar->comboIndex("ID_Device"), -1);

    EXPECT_TRUE(bar->setComboIndex("ID_Device", 1));
    // Two items allow the indexes 0 and 1. Index 2 is refused and the earlier selection stays.
    EXPECT_FALSE(bar->setComboIndex("ID_Device", 2));
    EXPECT_EQ(bar->comboIndex("ID_Device"), 1);

    bar->comboClear("ID_Device");
    EXPECT_EQ(bar->comboCount("ID_Device"), 0);
    EXPECT_EQ(bar->comboIndex("ID_Device"), -1);
    // ID_OpenDocs is a label on the toolbar, so there is no combo box to return and callers have
    // to expect null.
    EXPECT_EQ(bar->comboBox("ID_OpenDocs"), nullptr);
}

TEST_F(CommandBarTest, ClosingTheDropDownRaisesOneCloseUp)
{
    showActive();
    bar->comboAddItem("ID_Device", "16F84");
    QComboBox* combo = bar->comboBox("ID_Device");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(bar->toolBar()->widgetForAction(bar->tool("ID_Device").action()), combo);
    // Even at its smallest the box has room for a full device name, although the item added here
    // is shorter.
    EXPECT_GE(combo->minimumSizeHint().width(), combo->fontMetrics().horizontalAdvance("PIC16F84"));
    EXPECT_EQ(combo->toolTip(), "Device");

    // Hiding a list that was not open must not count as closing it.
    combo->hidePopup();
    EXPECT_EQ(closeUps.count(), 0);
    // Two rounds give two reports, so one closing raises one signal and the second still works
    // after the first.
    for (int round = 0; round < 2; ++round) {
        combo->showPopup();
        ASSERT_TRUE(combo->view()->isVisible());
        combo->hidePopup();
    }
    ASSERT_EQ(closeUps.count(), 2);
    EXPECT_EQ(closeUps.at(0).at(0).toString(), "ID_Device");
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(CommandBarTest, OpenDocsLabelShowsItsCaption)
{
    components::Tool docs = bar->toolbarTool("Standard", "ID_OPENDOCS");
    // The caption is set through the tool's handle and must reach the QLabel that stands for it on
    // the toolbar.
    ASSERT_FALSE(docs.isNull());
    auto* label = qobject_cast<QLabel*>(bar->toolBar()->widgetForAction(docs.action()));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Files: 0");
    docs.setCaption("Files: 3");
    EXPECT_EQ(label->text(), "Files: 3");
    EXPECT_EQ(docs.caption(), "Files: 3");

    // ID_Exit exists as a tool but is not on this toolbar, and "Other" names no toolbar. Both give
    // a null tool.
    EXPECT_TRUE(bar->toolbarTool("Standard", "ID_Exit").isNull());
    EXPECT_TRUE(bar->toolbarTool("Other", "ID_OpenDocs").isNull());
}

// The switch covers the menu bar and the toolbar together, so a caller that turns it off must turn
// it on again or both stay frozen.
TEST_F(CommandBarTest, RedrawSwitchHoldsAndReleasesRepaints)
{
    bar->setRedraw(false);
    EXPECT_FALSE(bar->redraw());
    EXPECT_FALSE(bar->menuBar()->updatesEnabled());
    EXPECT_FALSE(bar->toolBar()->updatesEnabled());
    bar->setRedraw(true);
    EXPECT_TRUE(bar->redraw());
    EXPECT_TRUE(bar->menuBar()->updatesEnabled());
    EXPECT_TRUE(bar->toolBar()->updatesEnabled());
}

TEST(CommandBarLifetimeTest, TheWindowTakesItsBarAlongWhenItCloses)
{
    auto window = std::make_unique<QMainWindow>();
    // Made with plain new, because the window owns the bar here. QPointer becomes null when its
    // object is deleted, which makes the deletion visible.
    QPointer<CommandBar> bar = new CommandBar(*window, app::commandSet());
    bar->addEntry("ID_Window", aPath, 5);
    bar->comboAddItem("ID_Device", "16F84");
    // The added entry and the filled combo box are there so that the teardown also runs with
    // contents made after construction.
    window.reset();
    EXPECT_TRUE(bar.isNull());
}
