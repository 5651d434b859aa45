/*
 * Starts the whole application and reads the three labels of its status bar, both their texts and
 * their places. One test records the layout, then sets long texts and widens the window to see
 * which panel may change. The other works through menus and key presses in two open documents, and
 * checks that the caret and help panels follow the document in front. Geometry is read after
 * settle(), since layout changes may still be pending.
 */
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QTest>

#include <vector>

namespace {

class StatusBarTest : public AppFixture {
protected:
    // Finds the label by its object name, "panel1" to "panel3". The result is dereferenced at
    // once, so n must name a panel that exists.
    QLabel& panel(int n) { return *main->statusBar()->findChild<QLabel*>(QStringLiteral("panel%1").arg(n)); }
    QRect at(int n) { return panel(n).geometry(); }
    void settle()
    {
        QApplication::processEvents();
        // Forces a pending layout to be carried out now, so that geometry() gives the new places.
        main->statusBar()->layout()->activate();
    }
    // The spring panel reaches the dialect panel: no unused gap between them.
    void expectPanelTwoTakesTheRest() { EXPECT_EQ(at(3).left() - at(2).right(), at(2).left() - at(1).right()); }
};

TEST_F(StatusBarTest, LongTextsAreCutAndOnlyTheSpringPanelFollowsTheWindow)
{
    start();
    main->resize(700, 400);
    settle();
    // Taken by value as the baseline, since the panels themselves change later.
    const QRect one = at(1), two = at(2), three = at(3);
    EXPECT_GE(one.width(), 100);
    EXPECT_GE(three.width(), 40);
    // The start-up texts are shown whole.
    EXPECT_EQ(panel(1).text(), "Line: 1 Col: 1");
    EXPECT_EQ(panel(3).text(), "PBP");
    EXPECT_GE(one.width(), panel(1).sizeHint().width());
    EXPECT_GE(three.width(), panel(3).sizeHint().width());
    expectPanelTwoTakesTheRest();

    main->setPanelText(editor::Panel::CaretPosition, "Line: 12345 Col: 1234");
    main->setPanelText(editor::Panel::StatementHelp, "LCDOUT Item{,Item...}");
    main->setPanelText(editor::Panel::Dialect, "a dialect with a long name");
    settle();
    EXPECT_EQ(at(1), one);
    EXPECT_EQ(at(2), two);
    EXPECT_EQ(at(3), three);
    EXPECT_EQ(panel(1).text(), "Line: 12345 Col: 1234");

    main->resize(900, 400);
    settle();
    EXPECT_EQ(at(1), one);
    // The window grew from 700 to 900 pixels, and all 200 go to panel 2. Panel 3 keeps its width
    // and only moves right.
    EXPECT_EQ(at(2).width(), two.width() + 200);
    EXPECT_EQ(at(3).width(), three.width());
    EXPECT_EQ(at(3).left(), three.left() + 200);
    expectPanelTwoTakesTheRest();
}

TEST_F(StatusBarTest, CtrlTabShowsTheCaretAndHelpOfTheDocumentItBringsForward)
{
    writeFile("a.pbp", "w = 1\nw = 2\n    HSerout [w]\n");
    writeFile("b.pbp", "PAUSE 10\n12345\n");
    app::MDIMain& w = startWith({path("a.pbp"), path("b.pbp")});
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Brings a document forward through its entry in the Window menu, then sends the keys to its
    // editor. It returns that editor for the key presses further down.
    const auto typeInto = [&w](const QString& document, const std::vector<Qt::Key>& keys) {
        menuEntry(w, "ID_Window", document)->trigger();
        QApplication::processEvents();
        QsciScintilla* editor = w.activeDocument()->View().editor();
        editor->setFocus();
        for (Qt::Key key : keys)
            QTest::keyClick(editor, key);
        return editor;
    };
    std::vector<Qt::Key> toJustAfterHSerout(11, Qt::Key_Right);
    toJustAfterHSerout.insert(toJustAfterHSerout.begin(), 2, Qt::Key_Down);
    typeInto(path("a.pbp"), toJustAfterHSerout);
    ASSERT_EQ(panel(1).text(), "Line: 3 Col: 12");
    ASSERT_EQ(panel(2).text(), "Hardware asynchronous serial ouput.");
    QsciScintilla* second = typeInto(path("b.pbp"), {Qt::Key_Down});
    ASSERT_EQ(panel(1).text(), "Line: 2 Col: 1");
    // The second line of b.pbp is only a number, so the help left by the other document has to be
    // cleared.
    ASSERT_EQ(panel(2).text(), "");

    QTest::keyPress(second, Qt::Key_Control);
    QTest::keyClick(second, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(second, Qt::Key_Control);
    QApplication::processEvents();
    ASSERT_EQ(w.activeDocument()->windowTitle(), path("a.pbp"));
    // No key has moved the caret in a.pbp since the switch, so the panels must have been filled
    // again by the switch itself.
    EXPECT_EQ(panel(1).text(), "Line: 3 Col: 12");
    EXPECT_EQ(panel(2).text(), "Hardware asynchronous serial ouput.");
}

} // namespace
