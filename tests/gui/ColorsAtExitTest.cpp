// The colours stored at exit are the ones the user chose last, whichever document closes last and
// whenever it was opened.
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/ClickedToken.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace components;
using editor::frmEditor;

namespace {

constexpr ColorValue Red = 0x0000FF;
constexpr ColorValue Teal = 0x808000;

class ColorsAtExitTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Green comments and a white background from an earlier run.
        writeFile("settings.ini", "[ViewColors]\nsvComment=32768\nsvBackGround=16777215\n");
        writeFile("a.pbp", "HIGH 1 = 2 ' a comment that is long\r\n");
        start(path("a.pbp"));
    }
    // Right-clicks the comment of the active document and picks Token Color from the Edit menu
    // that pops up, the colour dialog answering `color`.
    void colorTheCommentFromTheMenu(ColorValue color)
    {
        QTimer::singleShot(0, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "no Edit menu popped up";
                return;
            }
            QAction* tokenColor = main->commandBar().tool("ID_TokenColor").action();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(tokenColor).center());
        });
        prompter.answerColor(color);
        QsciScintilla* sci = main->activeDocument()->View().editor();
        const int width = sci->fontMetrics().horizontalAdvance('x');
        const int height = int(sci->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
        QTest::mouseClick(sci->viewport(), Qt::RightButton, {}, QPoint(16 * width + width / 2, height / 2));
        QApplication::processEvents();
        // A window system gives the activation back to the main window when the popup closes; the
        // offscreen platform leaves that to the program.
        if (QApplication::activeWindow() != main.get()) {
            main->activateWindow();
            QApplication::processEvents();
        }
        ASSERT_EQ(QApplication::activeWindow(), main.get());
    }
    void chooseFromMenu(const char* id, ColorValue color)
    {
        prompter.answerColor(color);
        main->commandBar().tool(id).action()->trigger();
        QApplication::processEvents();
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(main->activeDocument()->View().editor(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

TEST_F(ColorsAtExitTest, ColoursChosenBeforeCtrlNAreTheOnesStoredAtExit)
{
    colorTheCommentFromTheMenu(Red);
    chooseFromMenu("ID_BackgroundColor", Teal);
    ASSERT_EQ(main->activeDocument()->View().tokenInfo().foregroundColor(Comment), Red);
    press(Qt::Key_N); // opens with the stored colours; it is the document the user is on at exit
    ASSERT_EQ(main->activeDocument()->windowTitle(), path("Untitled1.pbp"));

    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting("ViewColors", "svComment"), std::to_string(Red));
    EXPECT_EQ(setting("ViewColors", "svBackGround"), std::to_string(Teal));
    EXPECT_EQ(prompter.records().size(), 2u) << "two colour dialogs and nothing else";
}

TEST_F(ColorsAtExitTest, AWindowOpenedAfterTheChoiceStoresTheChoiceWhenItCloses)
{
    colorTheCommentFromTheMenu(Red);
    press(Qt::Key_N); // opens with the stored green
    ASSERT_TRUE(main->activeDocument()->close());
    QApplication::processEvents();
    EXPECT_EQ(setting("ViewColors", "svComment"), std::to_string(Red));
    press(Qt::Key_N);
    EXPECT_EQ(main->activeDocument()->View().tokenInfo().foregroundColor(Comment), Red)
        << "a window opened later shows the stored colour";
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting("ViewColors", "svComment"), std::to_string(Red));
    EXPECT_EQ(setting("ViewColors", "svBackGround"), "16777215") << "not chosen: as stored";
}

} // namespace
