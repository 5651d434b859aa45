/*
 * Drives the real main window and checks how the chosen device, the compiler dialect and the
 * stored colours and font reach an open document's editor. A test first writes its files and
 * settings and queues answers for the message boxes it expects, then calls start or startWith,
 * because reading and reporting happen during the start-up. After that it picks devices or windows
 * as a user would and reads back the style at a column and line, or the port table in
 * workspace().devicePorts. That table is shared by the windows and follows the active one, so
 * switching windows changes it.
 */
#include "support/AppFixture.h"
#include "support/Commands.h"
#include "support/UserInput.h"

#include "app/MDIMain.h"
#include "compile/logic/Settings.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/DocumentSettings.h"
#include "editor/logic/Vocabulary.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPalette>

using namespace components;

namespace {

class PicBasicWindowTest : public AppFixture {
protected:
    // Looks up the active document at each call, so the result follows a window switch. A document
    // must be open: after a close, open another before calling this.
    SourceView& view() { return main->activeDocument()->View(); }
    // The class the editor has coloured the text at (column, line) with.
    int shown(int column, int line) { return view().shownStyleAt(column, line); }
    // A click on the device's row in the toolbar's drop-down.
    void chooseDevice(const QString& name)
    {
        // findText gives -1 for a name that is not in the list. The assertion then leaves only
        // this helper, and the calling test runs on with the old device.
        QComboBox& list = *main->commandBar().comboBox("ID_Device");
        const int row = list.findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        chooseWithTheMouse(list, row);
        QApplication::processEvents();
    }
    // The document chosen in the Window menu.
    void switchTo(editor::frmEditor& window)
    {
        // The menu entry is found by the window's title, so the title has to match the entry's
        // text.
        menuEntry(*main, "ID_Window", window.windowTitle())->trigger();
        QApplication::processEvents();
        ASSERT_EQ(main->activeDocument(), &window);
    }
};

const QByteArray Program = "HIGH PORTB.0 ' on\r\n"      // line 0
                           "DEFINE ADC_SAMPLEUS 50\r\n" // line 1
                           "LCDOUT \"Hi\", DEC3 12\r\n" // line 2
                           "high trisb ; x\r\n";        // line 3

// The read counter shows that the list is shared: two documents open at the start, yet the count
// is 1, and one choice raises it to 2.
TEST_F(PicBasicWindowTest, TheStartUpReadsTheDeviceListOnceAndEachChoiceOfADeviceReadsItAgain)
{
    writeFile("a.pbp", Program);
    writeFile("b.pbp", Program);
    startWith({path("a.pbp"), path("b.pbp")});
    ASSERT_EQ(main->documents().size(), 2);
    EXPECT_EQ(main->deviceListReads(), 1) << "the list, the main window's ports and each document's";
    EXPECT_EQ(main->workspace().devicePorts.value[0], 6); // PIC12F675: GPIO
    chooseDevice("PIC16F84");
    EXPECT_EQ(main->deviceListReads(), 2);
    EXPECT_EQ(main->workspace().devicePorts.value[2], 8);
}

// The same text is coloured twice without an edit, so a change of class at column 5 can come only
// from the new device.
TEST_F(PicBasicWindowTest, SelectedDeviceDecidesWhichPortsAreKeywords)
{
    writeFile("prog.pbp", Program);
    start(path("prog.pbp"));
    // The first device, PIC12F675, has GPIO only.
    EXPECT_EQ(main->commandBar().comboItem("ID_Device", main->commandBar().comboIndex("ID_Device")), "PIC12F675");
    EXPECT_EQ(shown(0, 0), KeywordGroup0); // HIGH
    EXPECT_EQ(shown(5, 0), Symbol);        // PORTB: the device has no port B
    chooseDevice("PIC16F84");
    EXPECT_EQ(main->workspace().devicePorts.value[2], 8);
    EXPECT_EQ(shown(5, 0), KeywordGroup0);     // PORTB
    EXPECT_EQ(shown(10, 0), Operator);         // .
    EXPECT_EQ(shown(11, 0), Number);           // 0
    EXPECT_EQ(shown(14, 0), Comment);          // ' on
    EXPECT_EQ(shown(0, 1), KeywordGroup0 + 1); // DEFINE
    EXPECT_EQ(shown(7, 1), KeywordGroup0 + 1); // ADC_SAMPLEUS 50, blank and digits included
    EXPECT_EQ(shown(20, 1), KeywordGroup0 + 1);
    EXPECT_EQ(shown(0, 2), KeywordGroup0);      // LCDOUT
    EXPECT_EQ(shown(8, 2), String);             // "Hi"
    EXPECT_EQ(shown(13, 2), KeywordGroup0 + 5); // DEC3
    EXPECT_EQ(shown(18, 2), Number);            // 12
    EXPECT_EQ(shown(0, 3), KeywordGroup0);      // high
    EXPECT_EQ(shown(5, 3), KeywordGroup0);      // trisb
    EXPECT_EQ(shown(11, 3), Comment);           // ; x
    // Column 8 is inside the word, yet the token starts at 7. Its length covers 12 letters, one
    // blank and two digits, 15 in all, so the DEFINE's argument is a single token.
    const TokenInfo token = view().tokenAt(8, 1);
    EXPECT_EQ(token.tokenClass, KeywordGroup0 + 1);
    EXPECT_EQ(token.startColumn, 7);
    EXPECT_EQ(token.length, 15);
}

// No colour is set before the start, so what is read here are the built-in values.
TEST_F(PicBasicWindowTest, DefaultColoursWithEmptySettings)
{
    writeFile("prog.pbp", Program);
    start(path("prog.pbp"));
    const struct {
        int tokenClass;
        QColor color;
    } expected[] = {
        {Comment, QColor(0, 150, 0)},
        {String, QColor(180, 0, 0)},
        {Number, QColor(0, 192, 192)},
        {KeywordGroup0, QColor(0, 0, 180)},
        {KeywordGroup0 + 1, QColor(192, 0, 192)},
        {KeywordGroup0 + 5, QColor(0, 0, 180)},
        {Symbol, QColor(0, 0, 0)},
    };
    for (const auto& e : expected)
        EXPECT_EQ(view().shownForeground(e.tokenClass), e.color) << e.tokenClass;
    EXPECT_EQ(view().shownBackground(Comment), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(view().backColor(), systemColor(5));
}

// Goes round the full circle: stored values are read when a document opens, written when it
// closes, and read again by the next new document.
TEST_F(PicBasicWindowTest, ColoursPersistThroughTheSettings)
{
    setSetting(settings::ViewColors, "svComment", "255");         // red
    setSetting(settings::ViewColors, "svString", "not a colour"); // keeps the control's own
    // 15790320 is 240 * 65536 + 240 * 256 + 240, the same grey in each of the three channels.
    setSetting(settings::ViewColors, "svBackGround", "15790320");
    start();
    EXPECT_EQ(view().shownForeground(Comment), QColor(255, 0, 0));
    EXPECT_EQ(view().shownBackground(KeywordGroup0), QColor(240, 240, 240));
    // Changes a colour that has no stored value yet, so finding it in the settings later proves
    // that the close wrote it. As a number it is 1 + 2 * 256 + 3 * 65536 = 197121.
    view().tokenInfo().setForegroundColor(Number, rgbColor(1, 2, 3), true);
    ASSERT_TRUE(main->activeDocument()->close());
    EXPECT_EQ(setting(settings::ViewColors, "svComment"), "255");
    EXPECT_EQ(setting(settings::ViewColors, "svNumber"), std::to_string(rgbColor(1, 2, 3)));
    // The unreadable text was replaced at the close by the colour really in use.
    EXPECT_NE(setting(settings::ViewColors, "svString"), "not a colour");
    EXPECT_EQ(setting(settings::ViewColors, "svBackGround"), "15790320");
    EXPECT_EQ(setting(settings::ViewColors, "ViewSelBackColor"), "-2147483635");
    EXPECT_EQ(setting(settings::ViewColors, "ViewSelForeColor"), "-2147483634");
    choose(*main, "ID_New");
    EXPECT_EQ(view().shownForeground(Number), QColor(1, 2, 3));
}

// Each document remembers its row in the device list, and activating it puts both the drop-down
// and the port table back to that row. Port D tells the two devices apart: 0 for the first window,
// 8 for the second.
TEST_F(PicBasicWindowTest, EachWindowKeepsItsOwnDevice)
{
    start();
    chooseDevice("PIC16F84");
    editor::frmEditor* first = main->activeDocument();
    EXPECT_EQ(first->DeviceIndex(), 1);
    choose(*main, "ID_New");
    editor::frmEditor* second = main->activeDocument();
    ASSERT_NE(second, first);
    chooseDevice("PIC18F452");
    EXPECT_EQ(second->DeviceIndex(), 2);
    switchTo(*first);
    EXPECT_EQ(main->commandBar().comboIndex("ID_Device"), 1);
    EXPECT_EQ(main->workspace().devicePorts.value[4], 0); // PIC16F84 has no port D
    switchTo(*second);
    EXPECT_EQ(main->commandBar().comboIndex("ID_Device"), 2);
    EXPECT_EQ(main->workspace().devicePorts.value[4], 8);
}

TEST_F(PicBasicWindowTest, PicBasicDialectListsOnlyItsDevicesAndWords)
{
    // Must be set before the start, as the device list and the words are those of the dialect
    // found then.
    setSetting(settings::Startup, settings::CompilerType, "1");
    writeFile("prog.pbc", "Symbol led = 0\nDEFINE OSC 4\nHIGH led\n");
    start(path("prog.pbc"));
    EXPECT_EQ(main->commandBar().comboCount("ID_Device"), 2);
    EXPECT_EQ(shown(0, 0), KeywordGroup0); // Symbol
    EXPECT_EQ(shown(0, 1), Symbol);        // DEFINE is no word of PicBasic
    EXPECT_EQ(shown(0, 2), KeywordGroup0);
}

// The box appears once for the toolbar's list, then for the device data, and again when the
// document window is activated. Each needs its own queued answer.
TEST_F(PicBasicWindowTest, MissingDeviceListIsReportedAtStartAndOnEveryActivation)
{
    QFile::remove(path("device.ide"));
    const QString file = programDir() + "/device.ide";
    for (int i = 0; i < 3; ++i)
        prompter.answerMessage(Answer::OK);
    start();
    ASSERT_GE(prompter.records().size(), 3u);
    const auto& r = prompter.records();
    EXPECT_EQ(r[0].text, "File: " + file + " not found");
    EXPECT_EQ(r[0].title, "Get Micro Listing Error");
    EXPECT_EQ(r[0].icon, Icon::Critical);
    EXPECT_EQ(r[1].text, "File: " + file + " not found");
    EXPECT_EQ(r[1].title, "Get Device Data Error");
    EXPECT_EQ(r[1].icon, Icon::Critical);
    EXPECT_EQ(r[2].title, "Get Device Data Error"); // the first activation of the document window
    EXPECT_EQ(main->commandBar().comboCount("ID_Device"), 0);
}

TEST_F(PicBasicWindowTest, UnreadableDeviceListReportsTheReason)
{
    QFile::remove(path("device.ide"));
    // mkdir fails while a file of that name exists, so the removal has to come first. A folder
    // passes a test for existence but cannot be opened for reading.
    ASSERT_TRUE(QDir(programDir()).mkdir("device.ide")); // there, but no file to read
    for (int i = 0; i < 3; ++i)
        prompter.answerMessage(Answer::OK);
    start();
    ASSERT_EQ(prompter.records().size(), 3u);
    EXPECT_TRUE(prompter.records()[0].text.startsWith("Get Micro Listing Error: "));
    // Only the presence of a reason after the prefix is checked, since its wording comes from
    // elsewhere.
    EXPECT_GT(prompter.records()[0].text.size(), QString("Get Micro Listing Error: ").size());
    EXPECT_EQ(prompter.records()[0].title, "Tallowby Lite");
    EXPECT_EQ(prompter.records()[0].icon, Icon::None);
    EXPECT_TRUE(prompter.records()[1].text.startsWith("Get Device Data Error: "));
    EXPECT_EQ(prompter.records()[1].title, "Tallowby Lite");
}

TEST_F(PicBasicWindowTest, EditorFontComesFromTheSettings)
{
    setSetting(settings::ViewFont, settings::FontName, "Courier New");
    start();
    EXPECT_EQ(view().fontName(), "Courier New");
}

// The ports are taken in order, so PORTA=5 is already stored at index 1 when the x of PORTB stops
// the reading. The value read before the error stays.
TEST_F(PicBasicWindowTest, BadPortValueIsReportedAndKeepsTheVocabulary)
{
    writeDeviceList("PIC16F84: PBC PORTA=5 PORTB=x\n");
    writeFile("prog.pbp", "TRISA = 0\nTRISB = 0\n");
    for (int i = 0; i < 2; ++i)
        prompter.answerMessage(Answer::OK);
    start(path("prog.pbp"));
    ASSERT_GE(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, "Get Device Data Error: Type mismatch");
    EXPECT_EQ(prompter.records()[0].title, "Tallowby Lite");
    EXPECT_EQ(prompter.records()[0].icon, Icon::None);
    EXPECT_EQ(main->workspace().devicePorts.value[1], 5);
}

} // namespace
