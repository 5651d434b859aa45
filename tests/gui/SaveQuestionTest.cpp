/*
 * Closes the main window over unsaved text, answers Yes to the question and gives the file dialog
 * that follows no name, then checks that the close was refused and which file filters the dialog
 * offered.
 */
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

using namespace components;

namespace {

class SaveQuestionTest : public AppFixture {};

TEST_F(SaveQuestionTest, SaveDialogOffersTheSaveAsFilter)
{
    app::MDIMain& w = start();
    w.activeDocument()->View().setText("x");
    prompter.answerMessage(Answer::Yes);
    prompter.answerFile(std::nullopt);
    EXPECT_FALSE(closeMain());
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(prompter.records()[1].kind, PromptRecord::SaveFile);
    EXPECT_EQ(prompter.records()[1].filter, "PicBasic Pro Source Code (*.pbp);;PicBasic Source Code (*.pbc);;"
                                            "Basic Source Code (*.bas);;All Files (*)");
}

} // namespace
