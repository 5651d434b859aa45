// The Goto Line dialog, opened as the editor asks for its goto-line command, with real keys typed
// into its field.
#include "support/AppFixture.h"
#include "support/EditorWindowFixture.h"

#include "app/MDIMain.h"
#include "editor/frmEditor.h"

#include "components/SourceView.h"
#include "components/logic/ControlCodes.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

using namespace components;

namespace {

// Works the Goto Line dialog with real keys and clicks and checks where the caret ends up.
// runDialog() queues a handler for the next modal dialog, then sends the editor's goto-line
// command; the handler shows the dialog, runs the test's script on it and notes whether the script
// closed it. Each dialog leaves one Modal entry in prompts(), which adds up within a test, so a
// count equal to the number of dialogs means that no message box appeared. The last test takes the
// same path through the program's main window, with Ctrl+G and the fixture's prompter.
class GotoLineTest : public EditorWindowFixture {
protected:
    // Opens the dialog from the editor and runs `script` on it, shown; returns its result code.
    int runDialog(const std::function<void(QDialog&, QLineEdit&)>& script)
    {
        // No result code of QDialog is used here by default: Rejected is 0 and Accepted 1, so -1
        // means that no dialog was opened.
        int result = -1;
        // Queued before the command is sent, since the dialog is answered while the command runs.
        // The handler holds references to this function's locals and must not outlive the call.
        host.scripted.answerModal([&](QDialog& dialog) {
            dialog.show();
            auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("LineValue"));
            if (!field) {
                // ASSERT_* needs a function returning void, and this handler returns int. The cast
                // gives both return statements the same type, as the lambda's deduced return type
                // requires.
                ADD_FAILURE() << "no LineValue";
                return int(QDialog::Rejected);
            }
            field->setFocus();
            script(dialog, *field);
            // Read while the dialog still exists; the tests look at the flag once it is gone.
            wasOpenAfterScript = dialog.isVisible();
            result = dialog.result();
            return result;
        });
        view().executeCommand(CommandGotoLine);
        return result;
    }
    // Starts as true so that a dialog that never opened fails the checks for a closed one.
    bool wasOpenAfterScript = true;
};

TEST_F(GotoLineTest, ShowsItsControlsAndKeepsOnlyDigitsAndBackspace)
{
    runDialog([](QDialog& dialog, QLineEdit& field) {
        EXPECT_EQ(dialog.windowTitle(), "Goto Line");
        EXPECT_EQ(dialog.findChild<QLabel*>("Label1")->text(), "Goto Line:");
        EXPECT_EQ(dialog.findChild<QPushButton*>("cmdGotoLine")->text(), "&Goto Line");
        EXPECT_EQ(dialog.findChild<QPushButton*>("cmdCancel")->text(), "&Cancel");
        EXPECT_EQ(field.text(), "");

        QTest::keyClick(&field, Qt::Key_Return); // at once: nothing happens
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClicks(&field, "1a2 -x.");
        EXPECT_EQ(field.text(), "12");
        // The 3 makes it 123 and Backspace brings back 12, so the key filter lets Backspace
        // through.
        QTest::keyClick(&field, Qt::Key_3);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field.text(), "12");
        QTest::keyClick(&field, Qt::Key_Escape);
    });
    EXPECT_FALSE(wasOpenAfterScript);
    EXPECT_TRUE(prompts().size() == 1 && prompts()[0].kind == PromptRecord::Modal) << "Escape says nothing";
}

// What the typed number does, keys typed into the field and Enter: the caret goes to the start of
// the line the number names, counted from 1; 0 is the first line and a number past the end the last.
TEST_F(GotoLineTest, EnterWithANumberPutsTheCaretOnThatLine)
{
    struct Case {
        const char* typed;
        int line; // from 0
    };
    // The text has five lines, so "3" gives index 2, while "6" and "007", read as 7, are past the
    // end and give 4. Twenty nines do not fit in 64 bits and must still end on the last line
    // instead of wrapping round or counting as no number.
    const Case cases[] = {{"3", 2}, {"1", 0}, {"5", 4}, {"6", 4}, {"0", 0}, {"007", 4}, {"99999999999999999999", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        setText("one\ntwo\nthree\nfour\nfive");
        press(Qt::Key_Down, 1);
        press(Qt::Key_Right);
        runDialog([&](QDialog&, QLineEdit& field) {
            QTest::keyClicks(&field, c.typed);
            QTest::keyClick(&field, Qt::Key_Return);
        });
        EXPECT_FALSE(wasOpenAfterScript);
        int line = -1, column = -1;
        editorWidget()->getCursorPosition(&line, &column);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(column, 0);
        EXPECT_EQ(panel(editor::Panel::CaretPosition), QStringLiteral("Line: %1 Col: 1").arg(c.line + 1));
        EXPECT_EQ(view().text(), "one\ntwo\nthree\nfour\nfive") << "the command is the window's, not the editor's";
    }
    // Covers the dialogs of all the cases above at once.
    for (const PromptRecord& prompt : prompts())
        EXPECT_EQ(prompt.kind, PromptRecord::Modal) << "no message: " << prompt.text.toStdString();
}

// What is no number never gets into the field, typed or pasted; Escape leaves the caret.
TEST_F(GotoLineTest, NoNumberLeavesTheCaretWhereItWas)
{
    setText("one\ntwo\nthree");
    press(Qt::Key_Down, 1);
    QApplication::clipboard()->setText(QStringLiteral("-2"));
    runDialog([](QDialog& dialog, QLineEdit& field) {
        QTest::keyClicks(&field, "-2");
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        // The paste is refused as a whole: had only its minus been dropped, the field would hold
        // 22.
        EXPECT_EQ(field.text(), "2") << "the minus is no digit";
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "an empty field";
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field.text(), "");
        // With a valid number in the field, Escape has something to discard: going to 3 would put
        // the caret on index 2, and it has to stay on 1.
        QTest::keyClicks(&field, "3");
        QTest::keyClick(&field, Qt::Key_Escape);
    });
    EXPECT_FALSE(wasOpenAfterScript);
    int line = -1, column = -1;
    editorWidget()->getCursorPosition(&line, &column);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(prompts().size(), 1u);
}

TEST_F(GotoLineTest, TheButtonsActAsTheKeys)
{
    runDialog([](QDialog& dialog, QLineEdit&) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdGotoLine"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "an empty field";
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(wasOpenAfterScript);
    EXPECT_EQ(prompts().size(), 1u);

    setText("one\ntwo\nthree");
    runDialog([](QDialog& dialog, QLineEdit& field) {
        QTest::keyClicks(&field, "2");
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdGotoLine"), Qt::LeftButton);
    });
    EXPECT_FALSE(wasOpenAfterScript);
    EXPECT_EQ(prompts().size(), 2u);
    // caretY() counts from 0, so the typed 2 is row 1.
    EXPECT_EQ(view().caretY(), 1);
}

TEST_F(GotoLineTest, ReturnOnAFocusedButtonPressesIt)
{
    runDialog([](QDialog& dialog, QLineEdit&) {
        auto* gotoLine = dialog.findChild<QPushButton*>("cmdGotoLine");
        gotoLine->setFocus();
        QTest::keyClick(gotoLine, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "an empty field";
        auto* cancel = dialog.findChild<QPushButton*>("cmdCancel");
        cancel->setFocus();
        // The field is still empty, so the Goto Line button would leave the dialog open; that it
        // closes shows the key reached the focused Cancel button.
        QTest::keyClick(cancel, Qt::Key_Return);
    });
    EXPECT_FALSE(wasOpenAfterScript);
    EXPECT_TRUE(prompts().size() == 1u && prompts()[0].kind == PromptRecord::Modal);

    setText("one\ntwo\nthree");
    runDialog([](QDialog& dialog, QLineEdit& field) {
        QTest::keyClicks(&field, "40");
        auto* gotoLine = dialog.findChild<QPushButton*>("cmdGotoLine");
        gotoLine->setFocus();
        // The keypad's Enter is a key code of its own in Qt, apart from Key_Return, and has to
        // press the button too.
        QTest::keyClick(gotoLine, Qt::Key_Enter, Qt::KeypadModifier);
    });
    EXPECT_FALSE(wasOpenAfterScript);
    EXPECT_EQ(prompts().size(), 2u);
    EXPECT_EQ(view().caretY(), 2) << "past the end: the last line";
}

} // namespace

// The same with the program's own window and keys: Ctrl+G in the document, a number, Enter.
class GotoLineKeysTest : public AppFixture {};

TEST_F(GotoLineKeysTest, CtrlGANumberAndEnterGoThereAndTheStatusBarSaysSo)
{
    QByteArray program;
    // Every line ends in a break, so the document has 401 lines, the last one empty. That is why
    // 5000 is expected at index 400.
    for (int i = 1; i <= 400; ++i)
        program += "high portb.0 ' line " + QByteArray::number(i) + "\n";
    writeFile(QStringLiteral("long.pbp"), program);
    app::MDIMain& w = start(path(QStringLiteral("long.pbp")));
    QsciScintilla* editor = w.activeDocument()->View().editor();
    editor->setFocus();
    for (const auto& [typed, line] : {std::pair{"3", 2}, std::pair{"350", 349}, std::pair{"5000", 400}}) {
        SCOPED_TRACE(typed);
        // The text is captured by an initialiser because C++17 does not let a lambda capture a
        // structured binding directly.
        prompter.answerModal([typed = typed](QDialog& dialog) {
            dialog.show();
            QLineEdit* field = dialog.findChild<QLineEdit*>(QStringLiteral("LineValue"));
            field->setFocus();
            QTest::keyClicks(field, typed);
            QTest::keyClick(field, Qt::Key_Return);
            return dialog.result();
        });
        // The dialog is opened, answered and closed inside this call, so the caret can be read
        // straight after it.
        QTest::keyClick(editor, Qt::Key_G, Qt::ControlModifier);
        int caretLine = -1, column = -1;
        editor->getCursorPosition(&caretLine, &column);
        EXPECT_EQ(caretLine, line);
        EXPECT_EQ(column, 0);
        EXPECT_EQ(w.panelText(1), QStringLiteral("Line: %1 Col: 1").arg(line + 1));
        // In view: between the first and the last line the window shows.
        const int first = int(editor->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE));
        const int shown = int(editor->SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
        EXPECT_LE(first, line);
        // The lines in view run from first to first + shown - 1: with first 330 and 30 lines
        // shown, 349 lies within 330 to 359. Taking at least 1 keeps the range from being empty
        // when no whole line fits.
        EXPECT_LT(line, first + std::max(shown, 1));
    }
    EXPECT_EQ(w.panelText(1), "Line: 401 Col: 1") << "past the end: the last line, the empty one after the last break";
}
