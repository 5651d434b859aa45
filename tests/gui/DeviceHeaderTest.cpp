// The chosen device's gputils header in the windows: the caret on a register or bit name tells it
// in the status bar's second panel, Ctrl+Space offers the names, and Tools > Configuration Bits
// writes the settings chosen in its drop-downs at the caret. Real keys, real clicks, the headers
// gputils installs.
#include "support/AppFixture.h"
#include "support/Commands.h"
#include "support/UserInput.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceDocument.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

using namespace components;

namespace {

// Opens a program text for devices whose register and configuration names come from gputils
// headers. The tests call open() first, which starts the program, and then waitForHeader() where
// they rely on names in the panel or the completion list.
class DeviceHeaderTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The headers are found as gpasm finds them: beside the gpasm on PATH.
        unsetenv("GPUTILS_HEADER_PATH");
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so a machine without
        // gputils reports a skip, not a failure.
        if (!std::filesystem::is_regular_file("/usr/share/gputils/header/p16f628a.inc"))
            GTEST_SKIP() << "gputils is not installed";
        // The tests choose by position: row 0 is PIC16F628A with one configuration word, row 1 is
        // PIC16F887 with two, and row 2 is a name for which no header is found.
        writeDeviceList("PIC16F628A: PBC PORTA=8 PORTB=8\n"
                        "PIC16F887: PORTA=8 PORTB=8 PORTC=8 PORTD=8 PORTE=4\n"
                        "PIC16F999X: PORTA=8\n");
    }

    // The device list has to be in place before this call, because the program starts here. A test
    // that wants other devices rewrites the list first.
    void open(const QByteArray& text)
    {
        writeFile(QStringLiteral("prog.pbp"), text);
        start(path(QStringLiteral("prog.pbp")));
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        ASSERT_NE(main->activeDocument(), nullptr);
        editor().setFocus();
    }
    // The read runs on a pool thread: wait, bounded, for its result to reach the Workspace.
    void waitForHeader() { QTRY_VERIFY_WITH_TIMEOUT(main->workspace().deviceHeader.has_value(), 10000); }
    editor::frmEditor& document() { return *main->activeDocument(); }
    QsciScintilla& editor() { return *document().View().editor(); }
    QString text() { return document().View().text(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&editor(), k, modifiers); }
    // The caret to line `line` (from 0), `right` characters in, by keys.
    void caretTo(int line, int right)
    {
        // Ctrl+Home gives a known starting point wherever the caret was. Moving by keys makes the
        // editor report caret moves as it does for a user, which is what updates the help panel.
        key(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < line; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Home);
        for (int i = 0; i < right; ++i)
            key(Qt::Key_Right);
    }
    QStringList shownList()
    {
        QStringList entries;
        for (QListWidget* list : editor().findChildren<QListWidget*>()) {
            // A list that was closed earlier can still exist as a hidden child; skipping it keeps
            // old entries out of the result. With no list shown the result is empty.
            if (!list->isVisible())
                continue;
            for (int row = 0; row < list->count(); ++row)
                entries << list->item(row)->text();
        }
        return entries;
    }
    // Tools > Configuration Bits with `script` run on the shown dialog.
    void configBits(const std::function<void(QDialog&)>& script)
    {
        // The script is registered before the command is chosen, since the modal dialog opens
        // inside choose(). The dialog's result comes from the button the script clicks; with no
        // button clicked it stays at rejected.
        prompter.answerModal([script](QDialog& dialog) {
            dialog.show();
            script(dialog);
            return dialog.result();
        });
        choose(*main, QStringLiteral("ID_ConfigBits"));
    }
    static QComboBox& box(QDialog& dialog, const char* name)
    {
        auto* found = dialog.findChild<QComboBox*>(QString::fromLatin1(name));
        // The function returns a reference and so cannot report a missing box with null or with an
        // ASSERT; the exception carries the name of the setting instead.
        if (!found)
            throw std::runtime_error(std::string("no setting ") + name);
        return *found;
    }
    static void click(QDialog& dialog, const char* button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
};

TEST_F(DeviceHeaderTest, TheCaretOnARegisterOrBitNameTellsItAndStatementsKeepTheirHelp)
{
    open("TRISB = 0\r\nIF RCIF THEN done\r\nHIGH PORTB.0\r\nfoo = 1\r\n");
    // The register help comes from the header, so the caret must not be placed before the
    // background read has delivered it.
    waitForHeader();
    const struct {
        int line, right;
        const char* help;
    } cases[] = {
        {0, 3, "TRISB  0x86  bits TRISB7..TRISB0"},
        {1, 5, "RCIF  PIR1 bit 5"},
        {2, 7, "PORTB  0x06  bits RB7..RB0"},
        {3, 2, ""}, // a name the header does not know
    };
    for (const auto& c : cases) {
        caretTo(c.line, c.right);
        EXPECT_EQ(main->panelText(2), c.help) << c.line;
    }
    caretTo(1, 1);
    EXPECT_EQ(main->panelText(2), "Coditionally execute statements.") << "a statement keeps its own help";
}

TEST_F(DeviceHeaderTest, CtrlSpaceOffersTheHeadersRegistersAndBits)
{
    open("main:\r\n");
    waitForHeader();
    key(Qt::Key_End, Qt::ControlModifier);
    // Typed in lower case while the header's names are in capitals, so the match has to ignore
    // case.
    QTest::keyClicks(&editor(), "trisb");
    key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(shownList(),
              (QStringList{"TRISB", "TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}));
    // Escape closes the list first; otherwise the Return that follows could accept an entry
    // instead of starting a new line.
    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    QTest::keyClicks(&editor(), "rci");
    key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(shownList(), (QStringList{"RCIE", "RCIF"}));
    key(Qt::Key_Escape);
}

TEST_F(DeviceHeaderTest, ConfigurationBitsWritesTheChosenOptionsAtTheCaretAsOneUndoStep)
{
    // The command is chosen without waiting for the background read, so it has to offer the
    // settings whether or not that read has finished.
    open("main:\r\n    GOTO main\r\n");
    caretTo(0, 0);
    configBits([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Configuration Bits - PIC16F628A");
        QComboBox& fosc = box(dialog, "FOSC");
        // A failure here leaves only the lambda. The dialog then ends as rejected, and the
        // comparison of the text after it fails too.
        ASSERT_EQ(fosc.count(), 8);
        EXPECT_EQ(fosc.itemText(2),
                  "_FOSC_HS - HS oscillator: High-speed crystal/resonator on RA6/OSC2/CLKOUT and RA7/OSC1/CLKIN");
        EXPECT_EQ(fosc.currentText(), "_FOSC_EXTRCCLK - RC oscillator: CLKOUT function on RA6/OSC2/CLKOUT pin, "
                                      "Resistor and Capacitor on RA7/OSC1/CLKIN")
            << "an erased chip's value";
        EXPECT_EQ(box(dialog, "WDTE").itemText(0), "_WDTE_OFF - WDT disabled");
        // Three of the eight settings are changed. The other five appear in the written line with
        // the values the dialog opened with, such as _PWRTE_OFF.
        chooseWithTheMouse(fosc, 2);
        chooseWithTheMouse(box(dialog, "WDTE"), 0);
        chooseWithTheMouse(box(dialog, "LVP"), 0);
        EXPECT_EQ(fosc.currentIndex(), 2);
        click(dialog, "cmdInsert");
    });
    EXPECT_EQ(text(), "#CONFIG\r\n"
                      "    __config _FOSC_HS & _WDTE_OFF & _PWRTE_OFF & _MCLRE_ON & _BOREN_ON & _LVP_OFF & _CPD_OFF & "
                      "_CP_OFF\r\n"
                      "#ENDCONFIG\r\n"
                      "main:\r\n    GOTO main\r\n");
    // The block is three lines long, yet a single Ctrl+Z has to remove all of it and leave the
    // program as it was.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "main:\r\n    GOTO main\r\n") << "one undo step takes the block out";
}

TEST_F(DeviceHeaderTest, TwoConfigurationWordsAreWrittenEachWithItsName)
{
    open("main:\r\n");
    chooseWithTheMouse(*main->commandBar().comboBox("ID_Device"), 1);
    ASSERT_EQ(main->workspace().devices.selectedName(), "PIC16F887");
    key(Qt::Key_End, Qt::ControlModifier);
    configBits([](QDialog& dialog) {
        // Entry 4 of FOSC is _FOSC_INTRC_NOCLKOUT, in the first word, and entry 3 of WRT is
        // _WRT_OFF, in the second. With two words each line starts with _CONFIG1 or _CONFIG2,
        // which a device with a single word does without.
        chooseWithTheMouse(box(dialog, "FOSC"), 4);
        chooseWithTheMouse(box(dialog, "WRT"), 3);
        click(dialog, "cmdInsert");
    });
    EXPECT_EQ(text(), "main:\r\n"
                      "#CONFIG\r\n"
                      "    __config _CONFIG1, _FOSC_INTRC_NOCLKOUT & _WDTE_ON & _PWRTE_OFF & _MCLRE_ON & _CP_OFF & "
                      "_CPD_OFF & _BOREN_ON & _IESO_ON & _FCMEN_ON & _LVP_ON & _DEBUG_OFF\r\n"
                      "    __config _CONFIG2, _BOR4V_BOR40V & _WRT_OFF\r\n"
                      "#ENDCONFIG\r\n");
}

TEST_F(DeviceHeaderTest, ACaretInsideALinePutsTheBlockAfterThatLine)
{
    open("main:\r\n    GOTO main\r\n");
    // With the caret at the start of a line the block goes in front of it; here the caret is
    // further in, and the block must not split "GOTO main". No box is touched, so the opening
    // values are written.
    caretTo(1, 6);
    configBits([](QDialog& dialog) { click(dialog, "cmdInsert"); });
    EXPECT_EQ(text(), "main:\r\n    GOTO main\r\n"
                      "#CONFIG\r\n"
                      "    __config _FOSC_EXTRCCLK & _WDTE_ON & _PWRTE_OFF & _MCLRE_ON & _BOREN_ON & _LVP_ON & "
                      "_CPD_OFF & _CP_OFF\r\n"
                      "#ENDCONFIG\r\n");
}

TEST_F(DeviceHeaderTest, An18FDeviceGetsOneConfigDirectiveForEachSetting)
{
    // Replaces the list from SetUp before the program starts, which makes the PIC18F4550 row 0 and
    // so the device shown at the start.
    writeDeviceList("PIC18F4550: PORTA=7 PORTB=8 PORTC=7 PORTD=8 PORTE=4\n");
    open("main:\r\n");
    key(Qt::Key_End, Qt::ControlModifier);
    configBits([](QDialog& dialog) {
        QComboBox& fosc = box(dialog, "FOSC");
        ASSERT_EQ(fosc.count(), 12);
        EXPECT_EQ(fosc.itemText(10), "HS - HS oscillator (HS)");
        EXPECT_EQ(fosc.currentText(), "HSPLL_HS - HS oscillator, PLL enabled (HSPLL)");
        chooseWithTheMouse(fosc, 10);
        chooseWithTheMouse(box(dialog, "XINST"), 0);
        EXPECT_EQ(box(dialog, "XINST").currentText(), "OFF - Instruction set extension and Indexed Addressing mode "
                                                      "disabled (Legacy mode)");
        click(dialog, "cmdInsert");
    });
    const QStringList lines = text().split("\r\n");
    ASSERT_EQ(lines.size(), 43) << text().toStdString(); // main:, #CONFIG, 39 settings, #ENDCONFIG, the last line
    EXPECT_EQ(lines[1], "#CONFIG");
    EXPECT_EQ(lines[2], "    CONFIG PLLDIV = 12");
    EXPECT_EQ(lines[5], "    CONFIG FOSC = HS");
    EXPECT_EQ(lines[21], "    CONFIG XINST = OFF");
    EXPECT_EQ(lines[41], "#ENDCONFIG");
}

TEST_F(DeviceHeaderTest, TheHeaderIsTheLastChosenDevices)
{
    open("main:\r\n");
    QComboBox& devices = *main->commandBar().comboBox("ID_Device");
    // Three choices follow each other without a wait, so reads for both devices can be under way
    // together. Whatever order they finish in, the header kept must be that of the last choice.
    chooseWithTheMouse(devices, 1);
    chooseWithTheMouse(devices, 0);
    chooseWithTheMouse(devices, 1);
    QTRY_VERIFY_WITH_TIMEOUT(main->workspace().deviceHeader.has_value(), 10000);
    QApplication::processEvents(); // any read still on its way for an earlier choice
    EXPECT_EQ(main->workspace().deviceHeaderFor, "PIC16F887");
    // ANSELH tells the two headers apart: it is a register of the PIC16F887 and not of the
    // PIC16F628A.
    EXPECT_NE(main->workspace().deviceHeader->findRegister("ANSELH"), nullptr) << "PIC16F887's, not PIC16F628A's";
}

TEST_F(DeviceHeaderTest, CancelWritesNothing)
{
    open("main:\r\n");
    configBits([](QDialog& dialog) {
        chooseWithTheMouse(box(dialog, "FOSC"), 2);
        // A setting was changed before this click, so an unchanged text shows that the choice was
        // dropped and not just that there was nothing to write.
        click(dialog, "cmdCancel");
    });
    EXPECT_EQ(text(), "main:\r\n");
}

TEST_F(DeviceHeaderTest, WithoutAHeaderThereIsNoHelpAndTheCommandSaysSo)
{
    open("TRISA = 0\r\n");
    waitForHeader();
    caretTo(0, 3);
    EXPECT_EQ(main->panelText(2), "TRISA  0x85  bits TRISA7..TRISA0");
    chooseWithTheMouse(*main->commandBar().comboBox("ID_Device"), 2);
    // Checked before the caret moves again: the change of device alone has to clear the help of
    // the earlier header.
    EXPECT_EQ(main->panelText(2), "") << "the line of the header gone goes with it";
    prompter.answerMessage(Answer::OK);
    choose(*main, QStringLiteral("ID_ConfigBits"));
    // Guards the access to the first record, and shows that choosing a device without a header
    // raised no message of its own; only the command did.
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, "The configuration bits of PIC16F999X are not known: gputils' header "
                                          "p16f999x.inc was not found.");
    EXPECT_EQ(prompter.records()[0].title, "Tallowby Lite");
    EXPECT_FALSE(main->workspace().deviceHeader.has_value());
    // Moves the caret onto TRISA once more, which would bring the old help back if the previous
    // device's names were still in use.
    caretTo(0, 3);
    EXPECT_EQ(main->panelText(2), "");
    EXPECT_EQ(text(), "TRISA = 0\r\n");
}

TEST_F(DeviceHeaderTest, WithNoDocumentTheCommandIsOff)
{
    open("main:\r\n");
    ASSERT_TRUE(document().close());
    // Lets the events that follow the closing run, so that the state of the menu is read after the
    // program has noticed that no document is left.
    QApplication::processEvents();
    QAction* entry = menuEntry(*main, QStringLiteral("ID_Tools"), QStringLiteral("&Configuration Bits"));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isEnabled());
}

} // namespace
