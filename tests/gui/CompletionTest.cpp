// The completion list of a document window: Ctrl+Space, or with AutoComplete on the third letter
// typed, shows the keywords, the device's port registers and the document's labels that start with
// what was typed, in any letter case; Enter puts in the chosen entry as the list writes it. Real keys
// go into the real editor of a main window; the settings file is written by hand.
#include "support/AppFixture.h"
#include "support/UserInput.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Works the list through the open editor: open() loads a text and leaves the caret at its end, the
// key helpers type there, and shownList() and chosenEntry() read the popup back from the editor's
// child widgets.
class CompletionTest : public AppFixture {
protected:
    void open(const QByteArray& text)
    {
        writeFile(QStringLiteral("prog.pbp"), text);
        start(path(QStringLiteral("prog.pbp")));
        // Keyboard focus goes to a widget of the active window, so the window must be active
        // before the editor asks for it.
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        ASSERT_NE(main->activeDocument(), nullptr);
        editor().setFocus();
        QTest::keyClick(&editor(), Qt::Key_End, Qt::ControlModifier);
    }
    editor::frmEditor& document() { return *main->activeDocument(); }
    QsciScintilla& editor() { return *document().View().editor(); }
    void type(const char* keys) { QTest::keyClicks(&editor(), QString::fromLatin1(keys)); }
    void pressCtrlSpace() { QTest::keyClick(&editor(), Qt::Key_Space, Qt::ControlModifier); }

    // The entries of the completion list as it shows them; empty while it is not shown.
    QStringList shownList()
    {
        QStringList entries;
        for (QListWidget* list : editor().findChildren<QListWidget*>()) {
            // A closed list may still exist as a hidden child, so it must not be counted as shown.
            if (!list->isVisible())
                continue;
            for (int row = 0; row < list->count(); ++row)
                entries << list->item(row)->text();
        }
        return entries;
    }
    QString chosenEntry()
    {
        for (QListWidget* list : editor().findChildren<QListWidget*>())
            if (list->isVisible() && list->currentItem())
                return list->currentItem()->text();
        return {};
    }
    // Lines count from 0. The tests type at the end of the text, so this is the line being typed.
    QString lastLine() { return document().View().document().getLine(document().View().document().numLines() - 1); }
};

TEST_F(CompletionTest, CtrlSpaceAfterHseListsHserinAndHseroutAndEnterPutsOneIn)
{
    open("main:\r\n    ");
    type("hse");
    EXPECT_TRUE(shownList().isEmpty()) << "AutoComplete is off by default";
    pressCtrlSpace();
    const QStringList shown = shownList();
    EXPECT_TRUE(shown.contains("HSERIN")) << shown.join(' ').toStdString();
    EXPECT_TRUE(shown.contains("HSEROUT")) << shown.join(' ').toStdString();
    for (const QString& entry : shown)
        EXPECT_TRUE(entry.startsWith("HSE", Qt::CaseInsensitive)) << entry.toStdString();
    // HSERIN is chosen without a key press; two more letters make hsero, which HSERIN no longer
    // fits, so the choice moves to HSEROUT.
    EXPECT_EQ(chosenEntry(), "HSERIN");
    EXPECT_EQ(lastLine(), "    hse") << "Ctrl+Space types no blank";

    type("ro");
    EXPECT_EQ(chosenEntry(), "HSEROUT") << "the list follows the typing";
    QTest::keyClick(&editor(), Qt::Key_Return);
    EXPECT_TRUE(shownList().isEmpty());
    EXPECT_EQ(lastLine(), "    HSEROUT") << "in the case of the list entry";
    EXPECT_EQ(document().View().document().numLines(), 2) << "Enter chose; it started no line";
}

TEST_F(CompletionTest, TheListOffersWhatStartsWithTheTypedLettersInAnyCase)
{
    const struct {
        // HsErO rules out HSERIN. Labels are listed in the case they were written in, and toggleT
        // and zzq begin no entry.
        const char* typed;
        QStringList expected; // exactly these, in this order; none: no list at all
    } cases[] = {
        {"HsErO", {"HSEROUT"}},
        {"blink_", {"blink_fast", "BLINK_slow"}}, // the document's labels
        {"toggleT", {}},
        {"zzq", {}},
    };
    open("blink_fast:\r\n    GOTO blink_fast\r\nBLINK_slow: PAUSE 500\r\n");
    for (const auto& c : cases) {
        // Starts a new line, so that lastLine() holds this case's letters and nothing of the one
        // before.
        type("\r");
        type(c.typed);
        pressCtrlSpace();
        EXPECT_EQ(shownList(), c.expected) << c.typed;
        QTest::keyClick(&editor(), Qt::Key_Escape);
        EXPECT_TRUE(shownList().isEmpty());
        EXPECT_EQ(lastLine(), c.typed) << "Escape keeps what was typed";
    }
}

TEST_F(CompletionTest, ALabelTypedJustNowIsOfferedAndTheNamesWaitForAPauseInTheTyping)
{
    open("HIGH 1\r\n");
    type("zigzag_loop:\r");
    EXPECT_TRUE(document().completionTimerPending()) << "edits leave the names to the idle timer";
    // Called directly to save waiting for the timer; it takes in the names and leaves no timer
    // pending.
    document().CompletionTimer_Timer(); // the pause after the typing
    EXPECT_FALSE(document().completionTimerPending());
    type("GOTO zig");
    EXPECT_TRUE(document().completionTimerPending());
    pressCtrlSpace();
    EXPECT_EQ(shownList(), QStringList{"zigzag_loop"});
    QTest::keyClick(&editor(), Qt::Key_Tab);
    EXPECT_EQ(lastLine(), "GOTO zigzag_loop");

    // The label's line taken out again: its name goes once the text has rested.
    QTest::keyClick(&editor(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&editor(), Qt::Key_Down);
    QTest::keyClick(&editor(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(&editor(), Qt::Key_Delete);
    EXPECT_EQ(document().View().document().getLine(1), "");
    document().CompletionTimer_Timer();
    QTest::keyClick(&editor(), Qt::Key_End, Qt::ControlModifier);
    type("\rzig");
    pressCtrlSpace();
    // GOTO zigzag_loop is still in the text, so an empty list shows that names come from where a
    // label is defined and not from where it is used.
    EXPECT_TRUE(shownList().isEmpty());
}

TEST_F(CompletionTest, ThePortsOfferedAreThoseOfTheDeviceChosenInTheDropDown)
{
    open("main:\r\n");
    QComboBox& devices = *main->commandBar().comboBox("ID_Device");
    // An empty entry means that no list may open: PIC12F675 offers GPIO but nothing on tri, and
    // the other two offer TRIS registers but nothing on gp.
    const struct {
        int row;
        QStringList tris;
        QStringList gp;
    } cases[] = {
        {0, {}, {"GPIO"}},                                      // PIC12F675
        {2, {"TRISA", "TRISB", "TRISC", "TRISD", "TRISE"}, {}}, // PIC18F452
        {1, {"TRISA", "TRISB"}, {}},                            // PIC16F84
    };
    for (const auto& c : cases) {
        chooseWithTheMouse(devices, c.row);
        ASSERT_EQ(devices.currentIndex(), c.row);
        // The mouse choice may leave the focus in the drop-down, and the keys must go to the
        // editor.
        editor().setFocus();
        for (const auto& [typed, expected] : {std::pair{"tri", c.tris}, std::pair{"gp", c.gp}}) {
            type("\r");
            type(typed);
            pressCtrlSpace();
            EXPECT_EQ(shownList(), expected) << c.row << " " << typed;
            QTest::keyClick(&editor(), Qt::Key_Escape);
        }
    }
}

TEST_F(CompletionTest, WithAutoCompleteOnTheThirdLetterOpensTheListOutsideCommentsAndStrings)
{
    // Written before open(), since the settings must be there when the window starts.
    writeFile(QStringLiteral("settings.ini"), "[Startup]\nAutoComplete=1\n");
    open("main:\r\n");
    EXPECT_TRUE(document().completionTimerPending()) << "the loaded text's names wait for the idle timer";
    // Takes in the label main, which the case mai below expects.
    document().CompletionTimer_Timer();
    type("hs");
    EXPECT_TRUE(shownList().isEmpty()) << "two letters";
    type("e");
    EXPECT_TRUE(shownList().contains("HSERIN"));
    type("rou");
    EXPECT_EQ(chosenEntry(), "HSEROUT");
    QTest::keyClick(&editor(), Qt::Key_Return);
    EXPECT_EQ(lastLine(), "HSEROUT");

    // The comment, the string and the number open no list although three or more characters are
    // typed, while mai brings up the label main. Each line is ended before the next case, so the
    // apostrophe and the quote do not reach into it.
    for (const char* typed : {" ' hse", " \"hse", " 12345", " mai"}) {
        type(typed);
        if (QString(typed) == " mai")
            EXPECT_EQ(shownList(), QStringList{"main"}) << typed;
        else
            EXPECT_TRUE(shownList().isEmpty()) << typed;
        QTest::keyClick(&editor(), Qt::Key_Escape);
        type("\r");
    }
    // A word that fits nothing closes the list; the letters after it open none.
    type("hsz");
    EXPECT_TRUE(shownList().isEmpty());
    type("erin");
    EXPECT_TRUE(shownList().isEmpty());

    // The typing has changed the document, so closing asks about saving; the answer must be queued
    // before closeMain().
    prompter.answerMessage(components::Answer::No); // "Save Changes to ..."
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting("Startup", "AutoComplete"), "1") << "stored at exit as it was read";
}

TEST_F(CompletionTest, AutoCompleteZeroLeavesTheListToCtrlSpaceAndIsStoredAtExit)
{
    open("main:\r\n");
    // Both words reach three letters, yet no list opens until Ctrl+Space asks for it.
    type("hserout mai");
    EXPECT_TRUE(shownList().isEmpty());
    pressCtrlSpace();
    EXPECT_EQ(shownList(), QStringList{"main"});
    QTest::keyClick(&editor(), Qt::Key_Escape);
    prompter.answerMessage(components::Answer::No); // "Save Changes to ..."
    ASSERT_TRUE(closeMain());
    // The test sets no value itself, so the stored 0 is the default written at exit.
    EXPECT_EQ(setting("Startup", "AutoComplete"), "0");
}

} // namespace
