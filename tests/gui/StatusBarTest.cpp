#include "support/AppFixture.h"

#include "app/MDIMain.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>

namespace {

class StatusBarTest : public AppFixture {
protected:
    QLabel& panel(int n) { return *main->statusBar()->findChild<QLabel*>(QStringLiteral("panel%1").arg(n)); }
    QRect at(int n) { return panel(n).geometry(); }
    void settle()
    {
        QApplication::processEvents();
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
    EXPECT_EQ(at(2).width(), two.width() + 200);
    EXPECT_EQ(at(3).width(), three.width());
    EXPECT_EQ(at(3).left(), three.left() + 200);
    expectPanelTwoTakesTheRest();
}

} // namespace
