// The colour commands of the Edit menu on every open document window, and Token Color chosen from
// the Edit menu that a right-click pops up.
#include "support/AppFixture.h"
#include "support/Commands.h"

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

// The lowest byte of a colour value is red, then green, then blue: 0x0000FF shows as QColor(255,
// 0, 0), and 0x808000 has green and blue at 128.
constexpr ColorValue Red = 0x0000FF;
constexpr ColorValue Teal = 0x808000;

// Opens three documents with the same line, so that a command given in the active one can be
// checked in the others. The choose member hides the free function of that name, which therefore
// needs the :: prefix here.
class ColorCommandsTest : public AppFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the files are written before the start, because the
        // program gets their paths as it starts.
        AppFixture::SetUp();
        for (const char* name : {"a.pbp", "b.pbp", "c.pbp"})
            writeFile(name, "HIGH 1 = 2 ' a comment that is long\r\n");
        startWith({path("a.pbp"), path("b.pbp"), path("c.pbp")});
        ASSERT_EQ(main->documents().size(), 3);
    }
    QList<SourceView*> views()
    {
        QList<SourceView*> list;
        for (frmEditor* window : main->documents())
            list.append(&window->View());
        return list;
    }
    // Chooses the command from its menu entry, the colour dialog answering `color`.
    void choose(const char* id, std::optional<ColorValue> color)
    {
        // The answer must be ready before the trigger, since the dialog is asked for while the
        // command runs. An empty optional stands for Cancel.
        prompter.answerColor(color);
        QAction* action = main->commandBar().tool(id).action();
        // Triggering a disabled action does nothing, so without this check a disabled command
        // would look like one that had no effect.
        ASSERT_TRUE(action && action->isEnabled()) << id;
        action->trigger();
        QApplication::processEvents();
    }
    // Clicks the active editor over `column` of its first line.
    void clickAt(int column, Qt::MouseButton button)
    {
        QsciScintilla* sci = main->activeDocument()->View().editor();
        // One character width serves for the whole line, which holds for a fixed-pitch font. Half
        // a width and half a line height aim at the middle of the cell: at 8 pixels a character,
        // column 16 is clicked 132 pixels right of the text's start.
        const int width = sci->fontMetrics().horizontalAdvance('x');
        const int height = int(sci->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
        // The x of position 0 already includes the margins, so the columns count from the text and
        // not from the edge of the viewport.
        const int left = int(sci->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 0L));
        QTest::mouseClick(sci->viewport(), button, {}, QPoint(left + column * width + width / 2, height / 2));
    }
};

TEST_F(ColorCommandsTest, SelectionAndBackgroundColoursReachEveryWindow)
{
    choose("ID_SelectionTextForegroundColor", Red);
    choose("ID_SelectionTextBackgroundColor", Teal);
    choose("ID_BackgroundColor", 0x00FFFF);
    for (SourceView* view : views()) {
        EXPECT_EQ(view->selForeColor(), Red);
        EXPECT_EQ(view->selBackColor(), Teal);
        EXPECT_EQ(view->backColor(), 0x00FFFF);
        EXPECT_EQ(view->textBackColor(), 0x00FFFF);
        for (int k = 0; k < TokenClassCount; ++k)
            EXPECT_EQ(view->tokenInfo().backgroundColor(k), 0x00FFFF) << k;
        // 0x00FFFF has red and green full and blue at zero, hence the yellow.
        EXPECT_EQ(view->shownBackground(Unused8), QColor(255, 255, 0));
    }
    for (const PromptRecord& r : prompter.records())
        EXPECT_EQ(r.kind, PromptRecord::PickColor);
    // Three commands make three dialogs: a command asks once and not again for each window.
    EXPECT_EQ(prompter.records().size(), 3u);
}

TEST_F(ColorCommandsTest, TokenColorFromTheRightClickMenuColoursCommentsOnScreenAndInPrint)
{
    bool tokenColorEnabled = false;
    // The open menu runs its own event loop inside the right-click, so the choice from it has to
    // be scheduled before that click. The timer then fires while the menu is up.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no Edit menu popped up";
            return;
        }
        QAction* tokenColor = main->commandBar().tool("ID_TokenColor").action();
        // Read while the menu is open, because the command resets the clicked class afterwards and
        // the state could differ by then.
        tokenColorEnabled = tokenColor->isEnabled();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(tokenColor).center());
    });
    prompter.answerColor(Red);
    // Column 16 lies in the word "comment", past the quote at column 11.
    clickAt(16, Qt::RightButton);
    QApplication::processEvents();

    EXPECT_TRUE(tokenColorEnabled);
    EXPECT_EQ(main->workspace().ClickedTokenClass, 0) << "the command resets it";
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].kind, PromptRecord::PickColor);
    for (SourceView* view : views()) {
        EXPECT_EQ(view->tokenInfo().foregroundColor(Comment), Red);
        EXPECT_EQ(view->printTokenInfo().foregroundColor(Comment), Red);
        EXPECT_EQ(view->shownForeground(Comment), QColor(255, 0, 0));
        EXPECT_NE(view->foreColor(), Red);
    }

    // The stored value is read after the window has closed. It is decimal, so 0x0000FF reads
    // "255".
    ASSERT_TRUE(main->activeDocument()->close());
    QApplication::processEvents();
    EXPECT_EQ(setting("ViewColors", "svComment"), "255");
    ::choose(*main, "ID_New");
    EXPECT_EQ(main->activeDocument()->View().tokenInfo().foregroundColor(Comment), Red)
        << "a window opened later shows the stored colour";
}

// Column 0 of the new text is the plain word "w". Its class shares its colour with the view's
// general text colour, unlike Comment above, where foreColor stays apart.
TEST_F(ColorCommandsTest, TokenColorOnPlainWordsAlsoSetsTheTextColour)
{
    main->activeDocument()->View().setText("w = 1");
    clickAt(0, Qt::LeftButton);
    EXPECT_EQ(main->workspace().ClickedTokenClass, Symbol);
    choose("ID_TokenColor", Teal);
    for (SourceView* view : views()) {
        EXPECT_EQ(view->foreColor(), Teal);
        EXPECT_EQ(view->tokenInfo().foregroundColor(Symbol), Teal);
        EXPECT_EQ(view->printTokenInfo().foregroundColor(Symbol), Teal);
    }
}

TEST_F(ColorCommandsTest, CancelKeepsEverythingAndAClassWithoutSettingOnlyResets)
{
    clickAt(16, Qt::LeftButton);
    ASSERT_EQ(main->workspace().ClickedTokenClass, Comment);
    // A class without a colour gives -1 here, which an empty optional does not equal, so the later
    // comparisons would fail instead of passing on two missing values.
    const ColorValue before = views()[0]->tokenInfo().foregroundColor(Comment).value_or(-1);
    choose("ID_TokenColor", std::nullopt);
    EXPECT_EQ(main->workspace().ClickedTokenClass, Comment);
    choose("ID_BackgroundColor", std::nullopt);
    for (SourceView* view : views()) {
        EXPECT_EQ(view->tokenInfo().foregroundColor(Comment), before);
        // A cancelled dialog must not be taken for the colour 0, which is black.
        EXPECT_NE(view->backColor(), 0);
    }

    clickAt(7, Qt::LeftButton); // on "=", a class without a colour setting
    ASSERT_EQ(main->workspace().ClickedTokenClass, Operator);
    EXPECT_FALSE(main->commandBar().tool("ID_TokenColor").isEnabled());
    // Red is ready in case a dialog is asked for, so a colour wrongly applied would show up in the
    // checks below.
    prompter.answerColor(Red);
    // The tool is disabled, so triggering its action would do nothing. Emitting the signal reaches
    // the command's handler all the same.
    emit main->commandBar().toolClick("ID_TokenColor"); // the command bar's event, as a shortcut raises it
    EXPECT_EQ(main->workspace().ClickedTokenClass, 0);
    for (SourceView* view : views()) {
        EXPECT_EQ(view->tokenInfo().foregroundColor(Operator), view->foreColor()) << "no colour of its own";
        EXPECT_EQ(view->tokenInfo().foregroundColor(Comment), before);
    }
    for (const PromptRecord& r : prompter.records())
        EXPECT_EQ(r.kind, PromptRecord::PickColor) << "Cancel shows no message";
}

} // namespace
