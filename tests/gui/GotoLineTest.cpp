// The Goto Line dialog, opened as the editor asks for its goto-line command, with real keys typed
// into its field.
#include "support/EditorWindowFixture.h"

#include "components/SourceView.h"
#include "components/logic/ControlCodes.h"

#include <Qsci/qsciscintilla.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace components;

namespace {

class GotoLineTest : public EditorWindowFixture {
protected:
    // Opens the dialog from the editor and runs `script` on it, shown; returns its result code.
    int runDialog(const std::function<void(QDialog&, QLineEdit&)>& script)
    {
        int result = -1;
        host.scripted.answerModal([&](QDialog& dialog) {
            dialog.show();
            auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("LineValue"));
            if (!field) {
                ADD_FAILURE() << "no LineValue";
                return int(QDialog::Rejected);
            }
            field->setFocus();
            script(dialog, *field);
            wasOpenAfterScript = dialog.isVisible();
            result = dialog.result();
            return result;
        });
        view().executeCommand(CommandGotoLine);
        return result;
    }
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
        QTest::keyClick(&field, Qt::Key_3);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field.text(), "12");
        QTest::keyClick(&field, Qt::Key_Escape);
    });
    EXPECT_FALSE(wasOpenAfterScript);
    EXPECT_TRUE(prompts().size() == 1 && prompts()[0].kind == PromptRecord::Modal) << "Escape says nothing";
}

TEST_F(GotoLineTest, EnterWithANumberSaysTheFeatureIsMissingAndLeavesTheCaret)
{
    setText("one\ntwo\nthree\nfour");
    press(Qt::Key_Down, 2);
    press(Qt::Key_Right);
    host.scripted.answerMessage(Answer::OK);
    runDialog([](QDialog&, QLineEdit& field) {
        QTest::keyClicks(&field, "1");
        QTest::keyClick(&field, Qt::Key_Return);
    });
    EXPECT_FALSE(wasOpenAfterScript);
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[1].text, "This feature not available at this time");
    EXPECT_EQ(prompts()[1].title, "Tallowby Lite");
    EXPECT_EQ(prompts()[1].buttons, Buttons::OK);
    EXPECT_EQ(prompts()[1].icon, Icon::None);
    int line = -1, column = -1;
    editorWidget()->getCursorPosition(&line, &column);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(view().text(), "one\ntwo\nthree\nfour") << "the command is the window's, not the editor's";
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

    host.scripted.answerMessage(Answer::OK);
    runDialog([](QDialog& dialog, QLineEdit& field) {
        QTest::keyClicks(&field, "40");
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdGotoLine"), Qt::LeftButton);
    });
    EXPECT_FALSE(wasOpenAfterScript);
    ASSERT_EQ(prompts().size(), 3u);
    EXPECT_EQ(prompts()[2].text, "This feature not available at this time");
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
        QTest::keyClick(cancel, Qt::Key_Return);
    });
    EXPECT_FALSE(wasOpenAfterScript);
    EXPECT_TRUE(prompts().size() == 1u && prompts()[0].kind == PromptRecord::Modal);

    host.scripted.answerMessage(Answer::OK);
    runDialog([](QDialog& dialog, QLineEdit& field) {
        QTest::keyClicks(&field, "40");
        auto* gotoLine = dialog.findChild<QPushButton*>("cmdGotoLine");
        gotoLine->setFocus();
        QTest::keyClick(gotoLine, Qt::Key_Enter, Qt::KeypadModifier);
    });
    EXPECT_FALSE(wasOpenAfterScript);
    ASSERT_EQ(prompts().size(), 3u);
    EXPECT_EQ(prompts()[2].text, "This feature not available at this time");
    EXPECT_EQ(prompts()[2].title, "Tallowby Lite");
    EXPECT_EQ(prompts()[2].buttons, Buttons::OK);
    EXPECT_EQ(prompts()[2].icon, Icon::None);
}

} // namespace
