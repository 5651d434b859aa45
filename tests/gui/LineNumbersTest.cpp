// Options > Line Numbers shows line numbers in every document window, is remembered across runs,
// and leaves the margin commands their own say over the active window.
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>

namespace {

class LineNumbersTest : public AppFixture {
protected:
    QAction& entry()
    {
        QAction* action = menuEntry(*main, QStringLiteral("ID_Options"), QStringLiteral("Line N&umbers"));
        EXPECT_NE(action, nullptr);
        return *action;
    }
    std::vector<int> margins()
    {
        std::vector<int> styles;
        for (editor::frmEditor* window : main->documents())
            styles.push_back(window->View().marginStyle());
        return styles;
    }
};

TEST_F(LineNumbersTest, TheOptionsEntryShowsThemEverywhereAndIsRemembered)
{
    app::MDIMain& w = startWith({path(QStringLiteral("a.pbp")), path(QStringLiteral("b.pbp"))});
    EXPECT_EQ(menuTexts(w, QStringLiteral("ID_Options")),
              (QStringList{"&No Margin", "&Fixed Margin", "&Scrolling Margin", "-", "Line N&umbers", "-", "F&olding",
                           "Fold &All", "Unfold A&ll"}));
    ASSERT_TRUE(entry().isCheckable());
    EXPECT_FALSE(entry().isChecked());
    EXPECT_EQ(margins(), (std::vector<int>{0, 0}));

    entry().trigger(); // as a click on it does
    EXPECT_TRUE(entry().isChecked());
    EXPECT_EQ(margins(), (std::vector<int>{1, 1}));
    choose(w, QStringLiteral("ID_New"));
    EXPECT_EQ(margins(), (std::vector<int>{1, 1, 1})) << "a window opened later shows them too";
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting("Startup", "LineNumbers"), "1");

    main.reset();
    startWith({path(QStringLiteral("a.pbp"))});
    EXPECT_TRUE(entry().isChecked());
    EXPECT_EQ(margins(), (std::vector<int>{1}));
    entry().trigger();
    EXPECT_FALSE(entry().isChecked());
    EXPECT_EQ(margins(), (std::vector<int>{0}));
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting("Startup", "LineNumbers"), "0");
}

// The margin commands still change the active window alone; Line Numbers on gives the fixed margin
// to the windows without numbers and keeps a scrolling one; off takes every margin away.
TEST_F(LineNumbersTest, TheMarginCommandsStillActOnTheActiveWindow)
{
    writeFile(QStringLiteral("settings.ini"), "[Startup]\nLineNumbers=1\n");
    app::MDIMain& w =
        startWith({path(QStringLiteral("a.pbp")), path(QStringLiteral("b.pbp")), path(QStringLiteral("c.pbp"))});
    ASSERT_TRUE(entry().isChecked());
    EXPECT_EQ(margins(), (std::vector<int>{1, 1, 1}));
    choose(w, QStringLiteral("ID_NoMargin"));
    EXPECT_EQ(margins(), (std::vector<int>{1, 1, 0}));
    EXPECT_TRUE(entry().isChecked());
    choose(w, QStringLiteral("ID_ScrollingMargin"));
    EXPECT_EQ(margins(), (std::vector<int>{1, 1, 2}));

    entry().trigger();
    EXPECT_EQ(margins(), (std::vector<int>{0, 0, 0}));
    choose(w, QStringLiteral("ID_ScrollingMargin"));
    EXPECT_EQ(margins(), (std::vector<int>{0, 0, 2}));
    w.mdiArea().activatePreviousSubWindow();
    QApplication::processEvents();
    choose(w, QStringLiteral("ID_FixedMargin"));
    EXPECT_EQ(margins(), (std::vector<int>{0, 1, 2}));
    entry().trigger();
    EXPECT_EQ(margins(), (std::vector<int>{1, 1, 2}));
}

// With no document open the entry stays usable: it is a choice for the windows to come.
TEST_F(LineNumbersTest, WithNoDocumentItIsStoredForTheNextWindow)
{
    app::MDIMain& w = start();
    ASSERT_TRUE(w.activeDocument()->close());
    QApplication::processEvents();
    ASSERT_EQ(w.documents().size(), 0);
    ASSERT_TRUE(entry().isEnabled());
    entry().trigger();
    choose(w, QStringLiteral("ID_New"));
    EXPECT_EQ(margins(), (std::vector<int>{1}));
}

} // namespace
