/*
 * Tests jumping to definitions, going back and forward between caret positions, and the outline
 * panel, with keys and clicks sent to the real editor. startOn() writes the program and the
 * include file, then opens and activates the window; the helpers after it work on whichever
 * document is active at the time. Jumps by F12, Ctrl+click and the outline share one history, so
 * most tests jump, check the caret and then walk back. Caret lines count from 0, while the outline
 * shows lines counted from 1.
 */
#include "support/AppFixture.h"
#include "support/Commands.h"
#include "support/UserInput.h"

#include "app/MDIMain.h"
#include "app/OutlineDock.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "settings/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

namespace {

const QByteArray blinker = "led VAR PORTB.0\n"      // 0
                           "main:\n"                // 1
                           "    GOSUB blink\n"      // 2
                           "    GOTO main\n"        // 3
                           "blink:\n"               // 4
                           "    TOGGLE led\n"       // 5
                           "    RETURN\n"           // 6
                           "INCLUDE \"lib.inc\"\n"; // 7

// Column comes first, as in getCaret(), whereas moveTo() takes the line first: moveTo(2, 12) leads
// to Caret{12, 2}.
struct Caret {
    int column;
    int line;
    bool operator==(const Caret&) const = default;
};

// Lets a failed comparison print the position as "(column, line)".
std::ostream& operator<<(std::ostream& out, const Caret& c)
{
    return out << "(" << c.column << ", " << c.line << ")";
}

class NavigationTest : public AppFixture {
protected:
    // A queued answer that was never asked for means an expected prompt did not appear. This is
    // checked before the base class takes the fixture down.
    void TearDown() override
    {
        EXPECT_TRUE(prompter.allAnswered());
        AppFixture::TearDown();
    }
    app::MDIMain& startOn(const QByteArray& text, const char* name = "prog.pbp")
    {
        writeFile(name, text);
        writeFile("lib.inc", "' helpers\nwait_ms CON 20\nflash:\n  RETURN\n");
        app::MDIMain& w = start(path(name));
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // Looked up anew on each call, because a jump can make another document the active one.
    QsciScintilla& editor() { return *main->activeDocument()->View().editor(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // A click in the outline or a change of window may have moved the focus, and the keys are
        // meant for the editor.
        editor().setFocus();
        QTest::keyClick(&editor(), key, modifiers);
    }
    // The caret put on a line and column with the keys.
    void moveTo(int line, int column)
    {
        // Starting from the top left corner makes the result independent of where the caret was.
        // The column must lie within the line, since Right at the end of a line moves on to the
        // next.
        press(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < line; ++i)
            press(Qt::Key_Down);
        for (int i = 0; i < column; ++i)
            press(Qt::Key_Right);
    }
    Caret caret()
    {
        Caret c{};
        main->activeDocument()->View().getCaret(c.column, c.line);
        return c;
    }
    QString activeName() { return QFileInfo(main->activeDocument()->windowTitle()).fileName(); }
    app::OutlineDock& dock() { return main->outlineDock(); }
    // Joins the three columns of each row, name, kind and line, in the order shown, so one
    // comparison covers both content and sorting.
    QStringList listed()
    {
        QStringList rows;
        QTreeWidget& list = dock().List();
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list.topLevelItem(i);
            rows << item->text(0) + " " + item->text(1) + " " + item->text(2);
        }
        return rows;
    }
};

TEST_F(NavigationTest, f12OnAGosubLandsOnItsLabelAndAltLeftReturnsToTheExactCaret)
{
    startOn(blinker);
    // Column 12 is inside "blink" on the GOSUB line, where the name begins at column 10. Back has
    // to return here and not to the start of the name.
    moveTo(2, 12);
    ASSERT_EQ(caret(), (Caret{12, 2}));
    press(Qt::Key_F12);
    EXPECT_EQ(caret(), (Caret{0, 4}));
    EXPECT_EQ(editor().text(4), "blink:\n");
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(caret(), (Caret{12, 2}));
    press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(caret(), (Caret{0, 4}));
    // Nothing further forward: the caret stays.
    press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(caret(), (Caret{0, 4}));
}

struct DefinitionCase {
    const char* what;
    int line;
    int column;
    Caret landing;
};

TEST_F(NavigationTest, f12FindsLabelsVariablesAndConstantsInAnyCase)
{
    const QByteArray program = "Delay CON 100\nflag VAR BIT\nstart:\n  PAUSE DELAY\n  FLAG = 1\n  GOTO Start\n";
    startOn(program);
    // Each landing is column, then line. In the last case "Start" covers columns 7 to 11, so
    // column 12 puts the caret just behind its last letter, and the name must still be found.
    const DefinitionCase cases[] = {
        {"a constant named in other capitals", 3, 9, {0, 0}},
        {"a variable", 4, 3, {0, 1}},
        {"a label from the last letter of its name", 5, 12, {0, 2}},
    };
    for (const DefinitionCase& c : cases) {
        moveTo(c.line, c.column);
        press(Qt::Key_F12);
        EXPECT_EQ(caret(), c.landing) << c.what;
        // Each case returns to its starting place, which also checks that the jump stored the
        // caret it left.
        press(Qt::Key_Left, Qt::AltModifier);
        EXPECT_EQ(caret(), (Caret{c.column, c.line})) << c.what;
    }
}

TEST_F(NavigationTest, aNameWithoutDefinitionSaysSoInPanelTwo)
{
    startOn(blinker);
    moveTo(5, 6); // TOGGLE, a statement
    press(Qt::Key_F12);
    EXPECT_EQ(main->panelText(2), "No definition of TOGGLE found.");
    EXPECT_EQ(caret(), (Caret{6, 5}));
    moveTo(0, 10); // PORTB
    press(Qt::Key_F12);
    EXPECT_EQ(main->panelText(2), "No definition of PORTB found.");
    // Neither failed search may leave an entry behind, or Back would lead to a place the user
    // never jumped from.
    EXPECT_FALSE(main->jumpHistory().canGoBack());
}

TEST_F(NavigationTest, f12OnAnIncludeOpensItsFileAndBackCrossesDocuments)
{
    startOn(blinker);
    moveTo(7, 11); // inside "lib.inc"
    press(Qt::Key_F12);
    ASSERT_EQ(activeName(), "lib.inc");
    EXPECT_EQ(main->openFileCount(), 2);
    EXPECT_EQ(main->recentFiles()[0].caption, "&1 " + path("lib.inc").toStdString());
    moveTo(2, 3);
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(activeName(), "prog.pbp");
    EXPECT_EQ(caret(), (Caret{11, 7}));
    press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(activeName(), "lib.inc");
    EXPECT_EQ(caret(), (Caret{3, 2}));
    // Again, with the file open: brought forward, not opened twice.
    press(Qt::Key_Left, Qt::AltModifier);
    press(Qt::Key_F12);
    EXPECT_EQ(activeName(), "lib.inc");
    EXPECT_EQ(main->openFileCount(), 2);
}

TEST_F(NavigationTest, ctrlClickOnANameJumpsToItsDefinition)
{
    startOn(blinker);
    QsciScintilla& sci = editor();
    // Index 10 is the "a" of "main", which begins at 9. The position is turned into a point in the
    // text area, one pixel to the right and half a line down, so that the click falls inside the
    // letter.
    const long pos = sci.positionFromLineIndex(3, 10); // "main" of GOTO main
    const QPoint at(int(sci.SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, pos)) + 1,
                    int(sci.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, pos)) + sci.textHeight(3) / 2);
    QTest::mouseClick(sci.viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    EXPECT_EQ(caret(), (Caret{0, 1}));
    press(Qt::Key_Left, Qt::AltModifier);
    // Back leads to the clicked place and not to where the caret stood before the click.
    EXPECT_EQ(caret(), (Caret{10, 3}));
}

TEST_F(NavigationTest, theOutlineListsTheDocumentAndFollowsEditsOnceTheyRest)
{
    startOn(blinker);
    EXPECT_TRUE(dock().isHidden());
    press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_FALSE(dock().isHidden());
    EXPECT_EQ(listed(), (QStringList{"led alias 1", "main label 2", "blink subroutine 5", "lib.inc include 8"}));

    moveTo(0, 0);
    // A new first line moves the others down by one, so the refreshed outline must show both the
    // added constant and raised line numbers, led going from 1 to 2.
    QTest::keyClicks(&editor(), "x CON 3");
    press(Qt::Key_Return);
    EXPECT_TRUE(dock().refreshPending());
    EXPECT_EQ(listed().size(), 4); // not on every keystroke
    // The timer's handler is called directly, so the test does not depend on waiting for the real
    // delay.
    dock().OutlineTimer_Timer();
    EXPECT_FALSE(dock().refreshPending());
    EXPECT_EQ(listed(),
              (QStringList{"x constant 1", "led alias 2", "main label 3", "blink subroutine 6", "lib.inc include 9"}));

    // On its box, at the left: the check box spans the panel's width.
    QTest::mouseClick(&dock().SortByName(), Qt::LeftButton, {}, QPoint(6, dock().SortByName().height() / 2));
    // Sorting changes the order of the rows and leaves their line numbers alone.
    EXPECT_EQ(listed(),
              (QStringList{"blink subroutine 6", "led alias 2", "lib.inc include 9", "main label 3", "x constant 1"}));
}

TEST_F(NavigationTest, aClickOrEnterInTheOutlineJumpsAndJoinsTheHistory)
{
    startOn(blinker);
    press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    moveTo(6, 5);
    // Rows count from 0 in file order: led, main, blink, lib.inc. After the jump the focus must be
    // back in the editor, so that typing can go on there.
    clickListRow(dock().List(), 2); // blink
    EXPECT_EQ(caret(), (Caret{0, 4}));
    EXPECT_TRUE(editor().hasFocus());
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(caret(), (Caret{5, 6}));

    dock().List().setFocus();
    // The current row is set to led first, so that one press of Down reaches main.
    dock().List().setCurrentItem(dock().List().topLevelItem(0));
    QTest::keyClick(&dock().List(), Qt::Key_Down); // main
    QTest::keyClick(&dock().List(), Qt::Key_Return);
    EXPECT_EQ(caret(), (Caret{0, 1}));

    // The include row opens the file beside the document.
    clickListRow(dock().List(), 3);
    EXPECT_EQ(activeName(), "lib.inc");
    // The outline follows the switch of window at once.
    EXPECT_EQ(listed(), (QStringList{"wait_ms constant 2", "flash label 3"}));
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(activeName(), "prog.pbp");
    EXPECT_EQ(caret(), (Caret{0, 1}));
    EXPECT_EQ(listed().size(), 4);
}

TEST_F(NavigationTest, theOutlineIsRememberedAcrossRuns)
{
    setSetting(settings::Startup, "OutlineVisible", "1");
    setSetting(settings::Startup, "OutlineSorted", "1");
    startOn(blinker);
    EXPECT_FALSE(dock().isHidden());
    EXPECT_TRUE(dock().SortByName().isChecked());
    EXPECT_EQ(listed().first(), "blink subroutine 5");
    // The same shortcut that opens the panel hides it again. The stored 1 for visibility must turn
    // to 0, while the sorting, left alone, stays 1.
    press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(dock().isHidden());
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting(settings::Startup, "OutlineVisible"), "0");
    EXPECT_EQ(setting(settings::Startup, "OutlineSorted"), "1");
}

TEST_F(NavigationTest, anEmptySettingsFileStartsItHiddenInFileOrderAndStoresOnlyAChange)
{
    startOn(blinker);
    EXPECT_TRUE(dock().isHidden());
    EXPECT_FALSE(dock().SortByName().isChecked());
    press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting(settings::Startup, "OutlineVisible"), "1");
    // The sorting was never changed, so its key is not written at all, not even with its default
    // value.
    EXPECT_EQ(setting(settings::Startup, "OutlineSorted"), "<absent>");
}

TEST_F(NavigationTest, aPanelLeftHiddenIsMadeOnlyWhenOpenedAndComesUpAsStored)
{
    setSetting(settings::Startup, "OutlineSorted", "1");
    startOn(blinker);
    // Nothing of the panel exists until the user asks for it.
    EXPECT_EQ(main->findChild<app::OutlineDock*>(), nullptr);
    press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    app::OutlineDock* opened = main->findChild<app::OutlineDock*>();
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->isHidden());
    EXPECT_EQ(opened->windowTitle(), "Outline");
    // The stored sorting has to be applied when the panel is made, even though that happens long
    // after start-up.
    EXPECT_TRUE(opened->SortByName().isChecked());
    EXPECT_EQ(listed().first(), "blink subroutine 5");
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting(settings::Startup, "OutlineVisible"), "1");
    EXPECT_EQ(setting(settings::Startup, "OutlineSorted"), "1");
}

TEST_F(NavigationTest, aPanelNeverOpenedKeepsItsStoredKeys)
{
    setSetting(settings::Startup, "OutlineSorted", "1");
    startOn(blinker);
    ASSERT_TRUE(closeMain());
    // A run that never opens the panel must neither add the visibility key nor lose the stored
    // sorting.
    EXPECT_EQ(setting(settings::Startup, "OutlineVisible"), "<absent>");
    EXPECT_EQ(setting(settings::Startup, "OutlineSorted"), "1");
}

} // namespace
