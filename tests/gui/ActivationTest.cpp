#include "support/AppFixture.h"
#include "support/Commands.h"
#include "support/WindowSwitch.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QTest>
#include <QWidget>

using namespace components;

namespace {

class ActivationTest : public AppFixture {
protected:
    // The user brings the program to the front and clicks into the document's text.
    void activateMain()
    {
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QWidget* text = main->activeDocument()->View().editor()->viewport();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(20, 10));
        QApplication::processEvents();
    }
};

TEST_F(ActivationTest, ReturningFromAnotherProgramDoesNotActivateTheDocumentAgain)
{
    QFile::remove(path("device.ide"));
    for (int i = 0; i < 3; ++i) // the list, the device data, the first activation
        prompter.answerMessage(Answer::OK);
    start();
    activateMain();
    ASSERT_EQ(prompter.records().size(), 3u);
    main->commandBar().tool("ID_Cut").setEnabled(false); // as an empty selection leaves it
    ASSERT_TRUE(switchToAnotherProgramAndBack(*main));
    ASSERT_TRUE(switchToAnotherProgramAndBack(*main));
    EXPECT_EQ(prompter.records().size(), 3u); // no "Get Device Data Error" at the returns
    EXPECT_FALSE(main->commandBar().tool("ID_Cut").isEnabled());
}

TEST_F(ActivationTest, SwitchingDocumentsStillActivatesEachOne)
{
    QFile::remove(path("device.ide"));
    for (int i = 0; i < 4; ++i)
        prompter.answerMessage(Answer::OK);
    start();
    activateMain();
    editor::frmEditor* first = main->activeDocument();
    choose(*main, "ID_New");
    ASSERT_EQ(prompter.records().size(), 4u); // the second window's activation reports again
    prompter.answerMessage(Answer::OK);
    menuEntry(*main, "ID_Window", first->windowTitle())->trigger();
    QApplication::processEvents();
    ASSERT_EQ(main->activeDocument(), first);
    EXPECT_EQ(prompter.records().size(), 5u);
    EXPECT_EQ(prompter.records().back().title, "Get Device Data Error");
}

} // namespace
