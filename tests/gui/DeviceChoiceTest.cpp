/*
 * Drives the device combo box of the main window with real mouse, key and wheel events and checks
 * that the choice reaches the list, the active document and the colouring of PORTB. The base
 * fixture starts the program on one file with row 0 chosen and offers helpers that open the list,
 * click a row and switch windows. A second fixture builds on it with shell scripts in place of the
 * compiler and programmer; these write the words they receive to files, which the tests poll for
 * after F5 or F6. Parameterised tests run one set of checks over several ways of making the
 * choice.
 */
#include "support/AppFixture.h"
#include "support/Commands.h"
#include "support/UserInput.h"
#include "support/WindowSwitch.h"

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "settings/Store.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include <functional>

#include <signal.h>

using namespace components;

namespace {

// PORTB is a keyword only for a device with port B: PIC12F675 (row 0) has none, PIC16F84
// (row 1) and PIC18F452 (row 2) have one.
class DeviceChoiceTest : public AppFixture {
public:
    // The checks at the end fix the starting point: row 0 and PORTB shown as a plain symbol. A
    // later row 1 or 2 with a keyword style is therefore a real change and not what was there from
    // the start.
    void SetUp() override
    {
        AppFixture::SetUp();
        writeFile("prog.pbp", "HIGH PORTB.0\r\n");
        start(path("prog.pbp"));
        QApplication::setActiveWindow(main.get());
        // Qt reports a focus widget only while one of the program's windows is active, so the
        // focus checks and the keys sent to the focus widget depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        ASSERT_EQ(combo().currentIndex(), 0);
        ASSERT_EQ(portB(), Symbol);
    }

    QComboBox& combo() { return *main->commandBar().comboBox("ID_Device"); }
    QAbstractItemView& list() { return *combo().view(); }
    editor::frmEditor& document() { return *main->activeDocument(); }
    int portB() { return document().View().shownStyleAt(5, 0); }

    void openListWithTheMouse()
    {
        QTest::mouseMove(&combo()); // the pointer comes to the list before it clicks
        QTest::mouseClick(&combo(), Qt::LeftButton);
        // A failed ASSERT returns from this helper only, and the calling test goes on; the macro
        // also requires the helper to return void.
        ASSERT_TRUE(list().isVisible());
    }
    void openListWithTheKeyboard()
    {
        combo().setFocus();
        // Alt+Down opens the list, whereas Down alone on the closed box would already step to the
        // next row.
        QTest::keyClick(&combo(), Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(list().isVisible());
    }
    void clickRow(int row)
    {
        clickListRow(list(), row);
        ASSERT_FALSE(list().isVisible());
    }
    // Goes through the Window menu, as a user would, and finds the entry by its text. The loop
    // does not stop at the first match, so the open windows need different titles.
    void switchTo(editor::frmEditor& window)
    {
        for (QAction* entry : main->commandBar().menu("ID_Window")->actions())
            if (entry->text() == window.windowTitle())
                entry->trigger();
        QApplication::processEvents();
        ASSERT_EQ(main->activeDocument(), &window);
    }
    // The list, the document's own index and the colouring must agree. EXPECT is used so that one
    // mismatch does not hide the other two.
    void expectDevice(int row, int portBStyle)
    {
        EXPECT_EQ(combo().currentIndex(), row);
        EXPECT_EQ(document().DeviceIndex(), row);
        EXPECT_EQ(portB(), portBStyle);
    }
};

TEST_F(DeviceChoiceTest, AClickInTheOpenListTakesEffectAndStaysWithItsWindow)
{
    openListWithTheMouse();
    clickRow(1);
    expectDevice(1, KeywordGroup0);

    // Bound before the second file opens, because document() follows the active window and would
    // then give the new one.
    editor::frmEditor& first = document();
    writeFile("two.pbp", "HIGH PORTB.0\r\n");
    openFromFileMenu(*main, prompter, path("two.pbp"));
    editor::frmEditor* second = main->activeDocument();
    ASSERT_NE(second, &first);
    // Nothing has been chosen in the new window yet: it opens with the device the list was
    // showing, row 1.
    expectDevice(1, KeywordGroup0);
    openListWithTheMouse();
    clickRow(0);
    expectDevice(0, Symbol);

    // The windows now hold rows 1 and 0. Going back and forth more than once shows that a switch
    // only displays a window's row and does not write it into the other window.
    switchTo(first);
    expectDevice(1, KeywordGroup0);
    switchTo(*second);
    expectDevice(0, Symbol);
    switchTo(first);
    expectDevice(1, KeywordGroup0);
}

struct Gesture {
    // Also becomes the last part of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    // Runs outside the fixture class, so the fixture helpers it calls have to be public.
    std::function<void(DeviceChoiceTest&)> change;
    int row;
    int portBStyle;
};

// GoogleTest finds this through the namespace of Gesture and prints the name on failure; without
// it the parameter would be shown as raw bytes.
void PrintTo(const Gesture& gesture, std::ostream* out)
{
    *out << gesture.name;
}

class DeviceGestureTest : public DeviceChoiceTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(DeviceGestureTest, ChangingTheShownDeviceTakesEffect)
{
    GetParam().change(*this);
    // Holds for the gestures on the closed box as well, which must not open the list on their way.
    EXPECT_FALSE(list().isVisible());
    expectDevice(GetParam().row, GetParam().portBStyle);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, DeviceGestureTest,
                         ::testing::Values(Gesture{"DownInTheOpenListThenEnter",
                                                   [](DeviceChoiceTest& t) {
                                                       t.openListWithTheKeyboard();
                                                       QTest::keyClick(&t.list(), Qt::Key_Down);
                                                       QTest::keyClick(&t.list(), Qt::Key_Return);
                                                   },
                                                   1, KeywordGroup0},
                                           Gesture{"NameTypedIntoTheOpenListThenEnter",
                                                   [](DeviceChoiceTest& t) {
                                                       t.openListWithTheKeyboard();
                                                       // The three names share "PIC1", so the fifth
                                                       // character decides: "PIC18" matches only PIC18F452,
                                                       // row 2. The keys have to be taken as one search
                                                       // string, not as separate searches.
                                                       QTest::keyClicks(&t.list(), "PIC18");
                                                       QTest::keyClick(&t.list(), Qt::Key_Enter);
                                                   },
                                                   2, KeywordGroup0},
                                           Gesture{"DownOnTheClosedBox",
                                                   [](DeviceChoiceTest& t) {
                                                       t.combo().setFocus();
                                                       QTest::keyClick(&t.combo(), Qt::Key_Down);
                                                   },
                                                   1, KeywordGroup0},
                                           Gesture{"EndThenUpOnTheClosedBox",
                                                   [](DeviceChoiceTest& t) {
                                                       t.combo().setFocus();
                                                       // End goes to the last row, 2, and Up steps back to
                                                       // 1. Ending on row 1 shows that both keys were
                                                       // taken.
                                                       QTest::keyClick(&t.combo(), Qt::Key_End);
                                                       QTest::keyClick(&t.combo(), Qt::Key_Up);
                                                   },
                                                   1, KeywordGroup0},
                                           Gesture{"WheelTurnedDownOverTheBox",
                                                   [](DeviceChoiceTest& t) {
                                                       // The wheel changes the device only while the box
                                                       // has the focus. Two steps down lead from row 0 to
                                                       // row 2.
                                                       t.combo().setFocus();
                                                       turnWheel(t.combo(), 2);
                                                   },
                                                   2, KeywordGroup0}),
                         [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

TEST_F(DeviceChoiceTest, EscapeKeepsTheDeviceAndStillRereadsItsPorts)
{
    // The list file changed while the program ran: the first device now has port B.
    writeDeviceList("PIC12F675: PBC GPIO=6 PORTB=1\nPIC16F84: PBC PORTA=5 PORTB=8\n");
    openListWithTheKeyboard();
    // Down moves only the highlight to row 1 and Escape drops it, so the row stays 0. The colour
    // changes all the same, because the device in row 0 has gained PORTB in the rewritten list.
    QTest::keyClick(&list(), Qt::Key_Down);
    QTest::keyClick(&list(), Qt::Key_Escape);
    EXPECT_FALSE(list().isVisible());
    expectDevice(0, KeywordGroup0);
}

// Once the user has chosen a device, the keys that follow go to the document and the wheel over the
// list leaves it alone, so F5 compiles for the chosen device. A stand-in compiler records the words
// the compile script hands it.
class ChosenDeviceTest : public DeviceChoiceTest {
public:
    void SetUp() override
    {
        DeviceChoiceTest::SetUp();
        const QString dir = programDir();
        // The arguments are written one per line to words.part, which is then renamed to words.
        // Since a rename within one directory shows the file at once and complete, a test that
        // waits for words to exist cannot read half of it. The process ids of the script and its
        // parent are recorded first, for TearDown.
        writeFile("cc", ("#!/bin/sh\necho $$ $PPID >'" + dir + "/pids'\nprintf '%s\\n' \"$@\" >'" + dir +
                         "/words.part'\nmv '" + dir + "/words.part' '" + dir + "/words'\n")
                            .toUtf8());
        QFile::setPermissions(path("cc"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setSetting(settings::Startup, "CompilerPathName", path("cc").toStdString());
        setSetting(settings::Startup, "CompilerCommandLineOptions", "");
        // A stand-in programmer of the "Other" type, told the device by its template.
        writeFile("burn", ("#!/bin/sh\necho $$ >'" + dir + "/burn-pid'\nprintf '%s\\n' \"$@\" >'" + dir +
                           "/burnt.part'\nmv '" + dir + "/burnt.part' '" + dir + "/burnt'\n")
                              .toUtf8());
        QFile::setPermissions(path("burn"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setSetting(settings::Startup, "ProgrammerType", "3");
        setSetting(settings::Startup, "ProgrammerPathNameOther", path("burn").toStdString());
        // The program replaces {DeviceName} by the name without its PIC prefix: for PIC18F452 the
        // script receives "-p18F452".
        setSetting(settings::Startup, "ProgrammerCommandLineOptionsOther", "-p{DeviceName}");
    }
    void TearDown() override
    {
        // The stand-in and its script end by themselves; any that has not is ended here.
        for (const QByteArray& pid : (readFile("pids") + ' ' + readFile("burn-pid")).simplified().split(' '))
            if (pid.toInt() > 1 && ::kill(pid.toInt(), 0) == 0)
                ::kill(pid.toInt(), SIGKILL);
        delete outputWindow();
        DeviceChoiceTest::TearDown();
    }

    // Presses a key where the keyboard is.
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // F5, then the device the compiler was told to compile for.
    std::string compiledDevice()
    {
        press(Qt::Key_F5);
        // The wait keeps the event loop running while the compile goes on. The file words is not
        // removed afterwards, so a second call in the same test would read the first result.
        if (!QTest::qWaitFor([this] { return QFile::exists(path("words")); }, 20000))
            return "<no compile>";
        for (const QByteArray& word : readFile("words").split('\n'))
            if (word.startsWith("-p"))
                return word.mid(2).toStdString();
        return "<no device>";
    }

    // F6 in the document, then the device the programmer's template was filled with.
    std::string programmedDevice()
    {
        // Sent straight to the editor, so unlike F5 through press() it does not depend on where
        // the focus is.
        QTest::keyClick(document().View().editor(), Qt::Key_F6);
        if (!QTest::qWaitFor([this] { return QFile::exists(path("burnt")); }, 20000))
            return "<no programmer>";
        for (const QByteArray& word : readFile("burnt").split('\n'))
            if (word.startsWith("-p"))
                return word.mid(2).toStdString();
        return "<no device>";
    }
};

struct Choice {
    const char* name;
    // Has to end on row 1 with the list closed, since the test body checks for that row whatever
    // the way of choosing.
    std::function<void(ChosenDeviceTest&)> choose;
};

void PrintTo(const Choice& choice, std::ostream* out)
{
    *out << choice.name;
}

class DeviceChoiceEndTest : public ChosenDeviceTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(DeviceChoiceEndTest, TheKeysThatFollowGoToTheDocumentAndF5CompilesForTheChosenDevice)
{
    GetParam().choose(*this);
    EXPECT_FALSE(list().isVisible());
    expectDevice(1, KeywordGroup0);
    EXPECT_EQ(QApplication::focusWidget(), document().View().editor());

    // In a focused combo box these keys would change the row; in the document they move the caret
    // and leave the text as it is.
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp})
        press(key);
    // The counts differ on purpose of the check: a box that still listened would go from row 1 to
    // 2 and then up to 0, so the two turns cannot cancel out.
    turnWheel(combo(), 1);
    turnWheel(combo(), -2);
    expectDevice(1, KeywordGroup0);
    EXPECT_EQ(document().View().editor()->text(), "HIGH PORTB.0\r\n");
    EXPECT_EQ(compiledDevice(), "16F84");
}

INSTANTIATE_TEST_SUITE_P(EveryWay, DeviceChoiceEndTest,
                         ::testing::Values(Choice{"ClickOnItsRow",
                                                  [](ChosenDeviceTest& t) {
                                                      t.openListWithTheMouse();
                                                      t.clickRow(1);
                                                  }},
                                           Choice{"DownAndEnterInTheOpenList",
                                                  [](ChosenDeviceTest& t) {
                                                      t.openListWithTheKeyboard();
                                                      QTest::keyClick(&t.list(), Qt::Key_Down);
                                                      QTest::keyClick(&t.list(), Qt::Key_Return);
                                                  }},
                                           Choice{"DownOnTheClosedBoxThenEnter",
                                                  [](ChosenDeviceTest& t) {
                                                      t.combo().setFocus();
                                                      // Down on the closed box already chooses row 1 but
                                                      // leaves the focus there; the Enter that follows
                                                      // ends the choice and hands the keys to the
                                                      // document.
                                                      QTest::keyClick(&t.combo(), Qt::Key_Down);
                                                      QTest::keyClick(&t.combo(), Qt::Key_Enter);
                                                  }}),
                         [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.name); });

TEST_F(ChosenDeviceTest, EscapeInTheListAlsoHandsTheKeysBackToTheDocument)
{
    openListWithTheKeyboard();
    QTest::keyClick(&list(), Qt::Key_Down);
    QTest::keyClick(&list(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), document().View().editor());
    // Had the combo box kept the focus, End would jump to row 2 and the next check would fail.
    press(Qt::Key_End);
    expectDevice(0, Symbol);
    EXPECT_EQ(compiledDevice(), "12F675");
}

TEST_F(ChosenDeviceTest, WhileTheListHasTheFocusItsKeysAndTheWheelStillChooseTheDevice)
{
    openListWithTheMouse();
    clickRow(1);
    // Needed because the click on row 1 gave the focus to the document. From here End goes to row
    // 2 and one wheel step up returns to row 1, with the focus staying in the box.
    combo().setFocus(); // the user comes back to the list
    QTest::keyClick(&combo(), Qt::Key_End);
    expectDevice(2, KeywordGroup0);
    turnWheel(combo(), -1);
    expectDevice(1, KeywordGroup0);
    EXPECT_EQ(QApplication::focusWidget(), &combo());
    // The focus is still in the combo box, so this also shows that F5 compiles when pressed there.
    EXPECT_EQ(compiledDevice(), "16F84");
}

// The device clicked in the list is the one the compile, F6's {DeviceName} and the store at exit take.
TEST_F(ChosenDeviceTest, ADeviceClickedInTheListIsCompiledProgrammedAndStored)
{
    openListWithTheMouse();
    clickRow(2);
    expectDevice(2, KeywordGroup0);
    EXPECT_EQ(combo().currentText(), "PIC18F452");
    EXPECT_EQ(programmedDevice(), "18F452");
    EXPECT_EQ(compiledDevice(), "18F452");
    // The store is read only after the window has closed, because the device is stored at exit. It
    // is kept as the row number, "2", not as the name.
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting(settings::Startup, "DefaultDevice"), "2");
    EXPECT_TRUE(prompter.allAnswered());
}

// Each document window keeps the device chosen while it was active: switching to it shows that
// device in the list, and F6 and F5 take it from there.
TEST_F(ChosenDeviceTest, SwitchingWindowsShowsEachWindowsDeviceAndCommandsTakeIt)
{
    openListWithTheMouse();
    clickRow(1);
    editor::frmEditor& first = document();
    writeFile("two.pbp", "HIGH PORTB.0\r\n");
    openFromFileMenu(*main, prompter, path("two.pbp"));
    editor::frmEditor& second = document();
    ASSERT_NE(&second, &first);
    openListWithTheMouse();
    clickRow(2);
    expectDevice(2, KeywordGroup0);

    switchTo(first);
    EXPECT_EQ(combo().currentText(), "PIC16F84");
    switchTo(second);
    EXPECT_EQ(combo().currentText(), "PIC18F452");
    EXPECT_EQ(programmedDevice(), "18F452");

    // F6 was tried with the second window active and F5 is tried with the first, so each command
    // has to take its own window's device.
    switchTo(first);
    // Losing and regaining activation must leave the shown row with the first window.
    ASSERT_TRUE(switchToAnotherProgramAndBack(*main));
    EXPECT_EQ(combo().currentText(), "PIC16F84");
    expectDevice(1, KeywordGroup0);
    EXPECT_EQ(compiledDevice(), "16F84");
    ASSERT_TRUE(closeMain());
    // The value is the row of the window active at exit, 1, although row 2 was the last one
    // clicked.
    EXPECT_EQ(setting(settings::Startup, "DefaultDevice"), "1");
}

} // namespace
