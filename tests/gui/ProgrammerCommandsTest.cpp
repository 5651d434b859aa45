// Launch Programmer (F6) and Programmer Options as the main window's user reaches them.
#include "support/AppFixture.h"
#include "support/ProgrammerWindows.h"

#include "app/MDIMain.h"
#include "compile/frmProgrammer.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "settings/Store.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using components::Buttons;
using components::Icon;

namespace {

// Drives the Programmer menu entries and the F6 key through the main window, with scripted answers
// standing in for the user at each prompt. A test starts the window, queues in prompter the
// answers the command will need, triggers the command and lets the event loop run. It then reads
// the recorded prompts, the options dialogs still open, the document and the stored settings.
// Answers go in before the command because the prompt comes up while the command runs.
class ProgrammerCommandsTest : public AppFixture {
protected:
    void TearDown() override
    {
        // Comes before the base teardown because a failed launch leaves a modeless dialog open
        // that the tests themselves do not close.
        destroyProgrammerOptions();
        AppFixture::TearDown();
    }

    void makeActive()
    {
        QApplication::setActiveWindow(main.get());
        // A failed ASSERT leaves only this helper, so the calling test would still go on to its
        // next line.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    // Chooses the entry `id` in the Programmer menu.
    void chooseProgrammerMenu(const QString& id)
    {
        // Looks the action up among the menu's own entries, so a tool that is not in the menu
        // triggers nothing and the expected prompts never come.
        for (QAction* entry : main->commandBar().menu("ID_Programmer")->actions())
            if (entry == main->commandBar().tool(id).action())
                entry->trigger();
        QApplication::processEvents();
    }
};

TEST_F(ProgrammerCommandsTest, LaunchWithNoDocumentOpenIsReportedAsTheMissingObject)
{
    start();
    // Starting without a path still gives an active document, so it has to be closed to reach the
    // state under test.
    main->activeDocument()->close();
    QApplication::processEvents();
    ASSERT_EQ(main->activeDocument(), nullptr);
    prompter.answerMessage(components::Answer::OK);
    chooseProgrammerMenu("ID_Epic");
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, "Error( 91): Object variable or With block variable not set");
    EXPECT_EQ(prompter.records()[0].title, "File Error");
    // Unlike a programmer that cannot be found, a missing document does not bring up the options
    // dialog.
    EXPECT_TRUE(openProgrammerOptions().empty());
}

TEST_F(ProgrammerCommandsTest, F6WithAMissingProgrammerSaysSoAndLeavesOptionsOpenBesideTheDocument)
{
    writeFile("BLINK.pbp", "HIGH 0\n");
    start(path("BLINK.pbp"));
    makeActive();
    editor::frmEditor* document = main->activeDocument();
    ASSERT_NE(document, nullptr);
    QsciScintilla& text = *document->View().editor();
    text.setFocus();
    // Makes the editor differ from the disk, so that a launch which saved would show both in the
    // modified flag and in the file read back below.
    QTest::keyClicks(&text, "LOW 1 ");
    // Type 1 is the melabs Loader. No path is stored for it, so its default, Meloader.exe in the
    // program folder, is looked for and not found.
    setSetting(settings::Startup, "ProgrammerType", "1");
    prompter.answerMessage(components::Answer::OK);
    QTest::keyClick(&text, Qt::Key_F6);
    QApplication::processEvents();

    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, "Launch Programmer Error! \r\r" + programDir() + "/Meloader.exe not found!");
    EXPECT_EQ(prompter.records()[0].icon, Icon::Critical);
    EXPECT_EQ(prompter.records()[0].title, "Tallowby Lite");
    const auto dialogs = openProgrammerOptions();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0]->isModal());
    EXPECT_EQ(dialogs[0]->Programmer->currentText(), "melabs Loader");
    EXPECT_EQ(main->activeDocument(), document);
    EXPECT_TRUE(text.isModified()) << "the launch saves nothing";
    EXPECT_EQ(readFile("BLINK.pbp"), "HIGH 0\n");
}

TEST_F(ProgrammerCommandsTest, ASecondFailedF6BringsBackTheOptionsAlreadyOpenWithWhatWasTypedInIt)
{
    writeFile("BLINK.pbp", "HIGH 0\n");
    start(path("BLINK.pbp"));
    makeActive();
    QsciScintilla& text = *main->activeDocument()->View().editor();
    setSetting(settings::Startup, "ProgrammerType", "1");
    prompter.answerMessage(components::Answer::OK);
    prompter.answerMessage(components::Answer::OK);
    text.setFocus();
    QTest::keyClick(&text, Qt::Key_F6);
    QApplication::processEvents();
    const auto first = openProgrammerOptions();
    ASSERT_EQ(first.size(), 1u);
    first[0]->CommandOptions->setFocus();
    // The unsaved text marks this dialog: one filled afresh from the settings would show the
    // template without it.
    QTest::keyClicks(first[0]->CommandOptions, " -x");

    makeActive(); // back in the main window, the dialog left open beside it
    text.setFocus();
    QTest::keyClick(&text, Qt::Key_F6);
    QApplication::processEvents();
    const QString notFound = "Launch Programmer Error! \r\r" + programDir() + "/Meloader.exe not found!";
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(prompter.records()[0].text, notFound);
    EXPECT_EQ(prompter.records()[1].text, notFound);
    const auto second = openProgrammerOptions();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[0]->CommandOptions->text(), "\"{HexFileWinPath}\" -x");
}

TEST_F(ProgrammerCommandsTest, ProgrammerOptionsIsModalAndStoresWhatTheUserConfirms)
{
    start();
    // Types " -v" after the shown template and closes with `button`.
    const auto typeAndClose = [](QPushButton* build::frmProgrammer::*button) {
        // The button is captured by value because the script runs after typeAndClose has returned.
        // It is a member pointer because no dialog exists yet when the answers are queued.
        return [button](QDialog& dialog) {
            auto& d = static_cast<build::frmProgrammer&>(dialog);
            d.show();
            d.CommandOptions->setFocus();
            QTest::keyClicks(d.CommandOptions, " -v");
            QTest::mouseClick(d.*button, Qt::LeftButton);
            return d.result();
        };
    };
    // Answers are used in the order queued, so the first opening is cancelled and the second
    // confirmed.
    prompter.answerModal(typeAndClose(&build::frmProgrammer::cmdExit));
    prompter.answerModal(typeAndClose(&build::frmProgrammer::cmdOK));
    chooseProgrammerMenu("ID_ProgrammerOptions");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerCommandLineOptions"), "<absent>");
    chooseProgrammerMenu("ID_ProgrammerOptions");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerType"), "0");
    // The suffix appears once, so the text typed before Cancel did not carry over into the second
    // opening.
    EXPECT_EQ(setting(settings::Startup, "ProgrammerCommandLineOptions"), "-dPIC{DeviceName} \"{HexFileWinPath}\" -v");
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(prompter.records()[0].kind, PromptRecord::Modal);
    EXPECT_EQ(prompter.records()[0].title, "Programmer Options");
}

} // namespace
