/*
 * Works the Compiler Options dialog inside a running main window with mouse and keys, then checks
 * the settings file, the status panel and the device list. A test may write settings first, then
 * starts the window and hands useOptions a function that drives the dialog; the modal call returns
 * once that function has closed it. Paths and command lines are stored in two sets, plain keys for
 * PicBasic Pro and keys ending in 1 for PicBasic, so many checks look at which set was written.
 * Later tests follow the chosen device while the list changes with the compiler.
 */
#include "support/AppFixture.h"
#include "support/Commands.h"
#include "support/UserInput.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "editor/frmEditor.h"
#include "settings/Store.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace {

// The Compiler Options dialog as the user sees it while it is shown.
struct Options {
    QDialog& dialog;
    template <class W> W& control(const char* name)
    {
        W* w = dialog.findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return *w;
    }
    QComboBox& compiler() { return control<QComboBox>("Compiler"); }
    QLineEdit& path() { return control<QLineEdit>("CompilerPath"); }
    QLineEdit& options() { return control<QLineEdit>("CommandOptions"); }
    QCheckBox& dosWindow() { return control<QCheckBox>("cbDoswindow"); }
    QCheckBox& autoClose() { return control<QCheckBox>("AutoClose"); }
    QScrollBar& seconds() { return control<QScrollBar>("SecScroll"); }
    void click(const char* button) { QTest::mouseClick(&control<QPushButton>(button), Qt::LeftButton); }
    // Delete is pressed by itself so that an empty text clears the box too; typing nothing over
    // the selection would leave the old text in place.
    void retype(QLineEdit& box, const QString& text)
    {
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, text);
    }
};

class CompilerOptionsDialogTest : public AppFixture {
protected:
    // Chooses Compiler Options in the Compile menu; `user` works the dialog and ends it with a button.
    void useOptions(const std::function<void(Options&)>& user)
    {
        // Must be queued before the menu action is triggered: the action shows the dialog modally,
        // and this function runs inside that call. Its return value serves as the dialog's result.
        prompter.answerModal([user](QDialog& dialog) {
            dialog.show();
            Options options{dialog};
            user(options);
            EXPECT_FALSE(dialog.isVisible()) << "the dialog is still open";
            return dialog.result();
        });
        main->commandBar().tool("ID_CompilerOptions").action()->trigger();
        // Lets queued events run, so that work set off by closing the dialog is done before the
        // test checks the window.
        QApplication::processEvents();
    }
    QComboBox& devices() { return *main->commandBar().comboBox("ID_Device"); }
    std::string startup(const char* key) { return setting(settings::Startup, key); }
};

TEST_F(CompilerOptionsDialogTest, ShowsEveryControlWithItsTextsAndTheStoredValues)
{
    // Type 1 is PicBasic, so the dialog must read the keys ending in 1; the plain keys belong to
    // type 0, PicBasic Pro.
    setSetting(settings::Startup, "CompilerType", "1");
    setSetting(settings::Startup, "CompilerPathName1", "/opt/pb/PBC.EXE");
    setSetting(settings::Startup, "CompilerCommandLineOptions1", " -v ");
    setSetting(settings::Startup, "DosWindow", "0");
    setSetting(settings::Startup, "AutoCloseCWTime", "12");
    start();
    useOptions([](Options& o) {
        EXPECT_EQ(o.dialog.windowTitle(), "Compiler Options");
        EXPECT_EQ(o.compiler().count(), 2);
        EXPECT_EQ(o.compiler().itemText(0), "PicBasic Pro Compiler");
        EXPECT_EQ(o.compiler().itemText(1), "PicBasic Compiler");
        EXPECT_EQ(o.compiler().currentIndex(), 1);
        EXPECT_EQ(o.path().text(), "/opt/pb/PBC.EXE");
        EXPECT_EQ(o.options().text(), " -v ");
        EXPECT_FALSE(o.dosWindow().isChecked());
        // AutoCloseCW is not set in this test, so the ticked box is its default.
        EXPECT_TRUE(o.autoClose().isChecked());
        EXPECT_EQ(o.seconds().value(), 12);
        EXPECT_EQ(o.seconds().minimum(), 1);
        EXPECT_EQ(o.seconds().maximum(), 60);
        EXPECT_EQ(o.seconds().orientation(), Qt::Vertical);
        EXPECT_EQ(o.autoClose().text(), "Auto Close Compiler Output Screen in: 12 Secs");
        const struct {
            const char* name;
            const char* text;
            const char* tip;
        } controls[] = {
            {"Label2", "Compiler Pathname:", ""},
            {"Label1", "Command Line Options:", ""},
            {"Browse", "...", "Browse"},
            {"Command1", "&Find Compiler", ""},
            {"cmdOK", "&OK", ""},
            {"cmdExit", "&Cancel", "Exit Compiler Screen"},
            {"cbDoswindow", "Don't Display DOS Window", ""},
        };
        for (const auto& c : controls) {
            // Labels, buttons and check boxes all have a Qt property named text, so one loop can
            // read them through QWidget without casting to the exact class.
            QWidget& w = o.control<QWidget>(c.name);
            EXPECT_EQ(w.property("text").toString(), c.text) << c.name;
            EXPECT_EQ(w.toolTip(), c.tip) << c.name;
        }
        EXPECT_EQ(o.compiler().toolTip(), "Select Desired Compiler");
        EXPECT_EQ(o.path().toolTip(), "Compiler Pathname");
        EXPECT_EQ(o.options().toolTip(), "Compiler Command Line Options");
        o.click("cmdExit");
    });
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].title, "Compiler Options");
}

TEST_F(CompilerOptionsDialogTest, TheAssemblerSwitchIsStoredWithTheQuietOption)
{
    // An -ampasm switch in either letter case brings in -oq. The first two entries are trimmed
    // before it is added, so the blanks around -AMPASM vanish but its capitals stay. The third
    // already has -Oq and the fourth has no -ampasm, so both are stored exactly as typed, blanks
    // included.
    const std::pair<QString, std::string> cases[] = {
        {"-ampasm", "-ampasm -oq"},
        {"  -AMPASM  ", "-AMPASM -oq"},
        {" -ampasm -Oq ", " -ampasm -Oq "},
        {"  -v  ", "  -v  "},
    };
    start();
    for (const auto& [typed, stored] : cases) {
        useOptions([&](Options& o) {
            o.retype(o.options(), typed);
            o.click("cmdOK");
        });
        EXPECT_EQ(startup("CompilerCommandLineOptions"), stored) << typed.toStdString();
    }
    EXPECT_EQ(startup("CompilerCommandLineOptions1"), "<absent>");
}

TEST_F(CompilerOptionsDialogTest, SwitchingTypesDiscardsTypingAndOkWritesOnlyTheChosenTypesKeys)
{
    setSetting(settings::Startup, "CompilerPathName", "/pbp/PBPW.EXE");
    setSetting(settings::Startup, "CompilerCommandLineOptions", "-ampasm -oq");
    setSetting(settings::Startup, "CompilerPathName1", "/pbc/PBC.EXE");
    start();
    useOptions([](Options& o) {
        o.retype(o.path(), "/typed/PBPW.EXE");
        // Changing the type loads the stored values of the new type over both boxes, so the path
        // typed a moment ago is lost; going back to row 0 shows the stored one again.
        chooseWithTheMouse(o.compiler(), 1);
        EXPECT_EQ(o.path().text(), "/pbc/PBC.EXE");
        EXPECT_EQ(o.options().text(), "");
        chooseWithTheMouse(o.compiler(), 0);
        EXPECT_EQ(o.path().text(), "/pbp/PBPW.EXE");
        EXPECT_EQ(o.options().text(), "-ampasm -oq");
        chooseWithTheMouse(o.compiler(), 1);
        o.retype(o.options(), "-s");
        o.click("cmdOK");
    });
    EXPECT_EQ(startup("CompilerType"), "1");
    EXPECT_EQ(startup("CompilerPathName1"), "/pbc/PBC.EXE");
    EXPECT_EQ(startup("CompilerCommandLineOptions1"), "-s");
    EXPECT_EQ(startup("CompilerPathName"), "/pbp/PBPW.EXE");
    EXPECT_EQ(startup("CompilerCommandLineOptions"), "-ampasm -oq");
    // These three keys have no second set for the other type. The test sets none of them, so they
    // carry the defaults: both boxes ticked and five seconds.
    EXPECT_EQ(startup("DosWindow"), "1");
    EXPECT_EQ(startup("AutoCloseCW"), "1");
    EXPECT_EQ(startup("AutoCloseCWTime"), "5");
}

TEST_F(CompilerOptionsDialogTest, OkSwitchesTheDialectPanelAndDeviceListKeepingTheIndex)
{
    start();
    chooseWithTheMouse(devices(), 2);
    ASSERT_EQ(devices().currentText(), "PIC18F452");
    ASSERT_EQ(main->panelText(3), "PBP");
    useOptions([](Options& o) {
        chooseWithTheMouse(o.compiler(), 1);
        o.click("cmdOK");
    });
    EXPECT_FALSE(main->workspace().PBPMode);
    EXPECT_EQ(main->panelText(3), "PBC");
    // PicBasic lists only the PBC devices; the index is kept, although it now names nothing.
    ASSERT_EQ(devices().count(), 2);
    EXPECT_EQ(devices().itemText(0), "PIC12F675");
    EXPECT_EQ(devices().itemText(1), "PIC16F84");
    // Row 2 was chosen in the Pro list, but this list has just rows 0 and 1. PIC18F452 is not in
    // it either, so no device is selected and deviceIndex() gives -1.
    EXPECT_EQ(main->deviceIndex(), -1);
    EXPECT_EQ(startup("CompilerType"), "1");
    EXPECT_EQ(startup("CompilerPathName"), "<absent>");
    EXPECT_EQ(startup("CompilerCommandLineOptions"), "<absent>");

    chooseWithTheMouse(devices(), 1);
    useOptions([](Options& o) {
        chooseWithTheMouse(o.compiler(), 0);
        o.click("cmdOK");
    });
    EXPECT_TRUE(main->workspace().PBPMode);
    EXPECT_EQ(main->panelText(3), "PBP");
    EXPECT_EQ(devices().count(), 3);
    // PIC16F84 is row 1 in both lists here, so this check cannot tell keeping the name from
    // keeping the row; the tests with shiftedList can.
    EXPECT_EQ(devices().currentText(), "PIC16F84");
}

TEST_F(CompilerOptionsDialogTest, CancelAfterChangesWritesNothing)
{
    start();
    // Read after start(), so that a later difference can come from the dialog and not from
    // starting the program.
    const QByteArray before = readFile(QStringLiteral("settings.ini"));
    useOptions([](Options& o) {
        chooseWithTheMouse(o.compiler(), 1);
        o.retype(o.path(), "/elsewhere/PBC.EXE");
        o.retype(o.options(), "-ampasm");
        // Space flips a check box and End sends the scroll bar to its maximum, so these values too
        // differ from the stored ones before Cancel.
        QTest::keyClick(&o.dosWindow(), Qt::Key_Space);
        QTest::keyClick(&o.autoClose(), Qt::Key_Space);
        QTest::keyClick(&o.seconds(), Qt::Key_End);
        o.click("cmdExit");
    });
    EXPECT_EQ(readFile(QStringLiteral("settings.ini")), before);
    EXPECT_TRUE(main->workspace().PBPMode);
    EXPECT_EQ(main->panelText(3), "PBP");
    EXPECT_EQ(devices().count(), 3);
}

TEST_F(CompilerOptionsDialogTest, ScrollBarAndCheckBoxesAreStoredAsTheyShow)
{
    start();
    useOptions([](Options& o) {
        QTest::keyClick(&o.seconds(), Qt::Key_End);
        EXPECT_EQ(o.autoClose().text(), "Auto Close Compiler Output Screen in: 60 Secs");
        QTest::keyClick(&o.dosWindow(), Qt::Key_Space);
        QTest::keyClick(&o.autoClose(), Qt::Key_Space);
        o.click("cmdOK");
    });
    EXPECT_EQ(startup("AutoCloseCWTime"), "60");
    // Both boxes start ticked by default, so one Space each gives 0.
    EXPECT_EQ(startup("DosWindow"), "0");
    EXPECT_EQ(startup("AutoCloseCW"), "0");
}

TEST_F(CompilerOptionsDialogTest, BrowseTakesAChosenFileAndRefusesAnEmptyName)
{
    setSetting(settings::Startup, "CompilerPathName", "/pbp/PBPW.EXE");
    start();
    // Answers are used up in this order, one per Browse: a file, a cancelled dialog, then an empty
    // name, which brings up the message that takes the last answer.
    prompter.answerFile(QStringLiteral("/usr/bin/gpasm"));
    prompter.answerFile(std::nullopt);
    prompter.answerFile(QString());
    prompter.answerMessage(components::Answer::OK);
    useOptions([](Options& o) {
        o.click("Browse");
        EXPECT_EQ(o.path().text(), "/usr/bin/gpasm");
        o.click("Browse");
        EXPECT_EQ(o.path().text(), "/usr/bin/gpasm");
        o.click("Browse");
        EXPECT_EQ(o.path().text(), "/usr/bin/gpasm");
        o.click("cmdOK");
    });
    const auto& r = prompter.records();
    // The options dialog is record 0, the three file dialogs are 1 to 3 and the message is 4.
    // Cancelling adds no message, or there would be six.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[1].kind, PromptRecord::OpenFile);
    EXPECT_EQ(r[1].text, "/pbp/PBPW.EXE");
    EXPECT_EQ(r[1].filter, "PicBasic Pro Compiler (PBP*.exe);;PicBasic Compiler (PBC.exe);;All Files (*)");
    EXPECT_EQ(r[4].kind, PromptRecord::Message);
    EXPECT_EQ(r[4].text, "No filename entered.");
    EXPECT_EQ(r[4].title, "File Error");
    EXPECT_EQ(r[4].buttons, components::Buttons::OK);
    EXPECT_EQ(r[4].icon, components::Icon::None);
    EXPECT_EQ(startup("CompilerPathName"), "/usr/bin/gpasm");
}

// PIC16F84 is row 2 in PicBasic Pro and row 1 in PicBasic, PIC16F628 rows 3 and 2; PIC10F200 is
// PicBasic Pro only.
const QByteArray shiftedList = "PIC10F200: GPIO=4\nPIC12F675: PBC GPIO=6\nPIC16F84: PBC PORTA=5 PORTB=8\n"
                               "PIC16F628: PBC PORTA=8 PORTB=8\n";

TEST_F(CompilerOptionsDialogTest, SwitchingTheCompilerKeepsTheChosenDeviceWhereTheNewListHasIt)
{
    writeDeviceList(shiftedList);
    // PIC10F200 is the case without a match: its row 0 names PIC12F675 in PicBasic, and from then
    // on that is the chosen device. The switch back therefore finds PIC12F675 at row 1 of the Pro
    // list and does not return to the first choice.
    const struct {
        int row;
        const char* chosen;
        const char* picBasic; // shown after the switch to PicBasic
        const char* back;     // and after the switch back
    } cases[] = {
        {2, "PIC16F84", "PIC16F84", "PIC16F84"},
        {3, "PIC16F628", "PIC16F628", "PIC16F628"},
        {0, "PIC10F200", "PIC12F675", "PIC12F675"}, // not in the PicBasic list: its row is kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        start();
        chooseWithTheMouse(devices(), c.row);
        ASSERT_EQ(devices().currentText(), c.chosen);
        useOptions([](Options& o) {
            chooseWithTheMouse(o.compiler(), 1);
            o.click("cmdOK");
        });
        EXPECT_EQ(devices().currentText().toStdString(), c.picBasic);
        // selectedDeviceName() leaves out the PIC prefix, so three letters are cut: PIC16F84 gives
        // 16F84.
        EXPECT_EQ(main->selectedDeviceName(), std::string(c.picBasic).substr(3));
        useOptions([](Options& o) {
            chooseWithTheMouse(o.compiler(), 0);
            o.click("cmdOK");
        });
        EXPECT_EQ(devices().currentText().toStdString(), c.back);
        EXPECT_TRUE(closeMain());
        main.reset();
    }
}

TEST_F(CompilerOptionsDialogTest, EveryOpenWindowKeepsItsOwnDeviceAcrossTheSwitch)
{
    writeDeviceList(shiftedList);
    writeFile("a.pbp", "HIGH 0\r\n");
    writeFile("b.pbp", "LOW 0\r\n");
    start(path("a.pbp"));
    // a.pbp gets PIC16F84 here and b.pbp gets PIC16F628 further down, so the two windows hold
    // different devices when the compiler changes.
    chooseWithTheMouse(devices(), 2);
    prompter.answerFile(path("b.pbp"));
    choose(*main, "ID_Open");
    chooseWithTheMouse(devices(), 3);
    ASSERT_EQ(main->activeDocument()->windowTitle(), path("b.pbp"));
    useOptions([](Options& o) {
        chooseWithTheMouse(o.compiler(), 1);
        o.click("cmdOK");
    });
    EXPECT_EQ(devices().currentText().toStdString(), "PIC16F628");

    QAction* first = menuEntry(*main, "ID_Window", path("a.pbp"));
    ASSERT_NE(first, nullptr);
    first->trigger();
    QApplication::processEvents();
    ASSERT_EQ(main->activeDocument()->windowTitle(), path("a.pbp"));
    // a.pbp was in the background during the switch. Had it kept row 2, the PicBasic list would
    // now show PIC16F628, so PIC16F84 proves that its row was moved to 1 as well.
    EXPECT_EQ(devices().currentText().toStdString(), "PIC16F84");
    EXPECT_TRUE(closeMain());
    EXPECT_EQ(startup("DefaultDevice"), "1"); // PIC16F84 in the PicBasic list
}

} // namespace
