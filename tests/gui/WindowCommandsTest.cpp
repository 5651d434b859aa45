/*
 * Runs the margin and window arranging commands on a main window with three documents and compares
 * what they leave behind. The commands are chosen by identifier, as a menu would do it, and the
 * results are read from the document windows. Positions are measured against the viewport of the
 * MDI area, so the tests hold for whatever size the area gets. Windows are first put in an awkward
 * state, such as maximised or moved out of line, so that the command itself must bring about the
 * expected layout.
 */
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QApplication>
#include <QMdiArea>

namespace {

class WindowCommandsTest : public AppFixture {
protected:
    app::MDIMain& startWithThree() { return startWith({path("a.pbp"), path("b.pbp"), path("c.pbp")}); }
    // Positions of the document windows are relative to the viewport, so its size, not that of the
    // whole area, is the one they have to fill.
    QSize client() const { return main->mdiArea().viewport()->size(); }
};

TEST_F(WindowCommandsTest, MarginStylesChangeOnlyTheActiveDocument)
{
    const struct {
        const char* id;
        int style;
    } cases[] = {{"ID_FixedMargin", 1}, {"ID_ScrollingMargin", 2}, {"ID_NoMargin", 0}};
    // All documents start with style 0. That is why the row for No Margin comes last: by then
    // there is another style for it to undo.
    app::MDIMain& w = startWithThree();
    const QList<editor::frmEditor*> docs = w.documents();
    ASSERT_EQ(w.activeDocument(), docs[2]);
    for (const auto& c : cases) {
        choose(w, c.id);
        EXPECT_EQ(docs[2]->View().marginStyle(), c.style) << c.id;
        EXPECT_EQ(docs[0]->View().marginStyle(), 0) << c.id;
        EXPECT_EQ(docs[1]->View().marginStyle(), 0) << c.id;
    }
    choose(w, "ID_FixedMargin");
    ASSERT_TRUE(closeMain());
    // Fixed Margin was in force when the window closed, so a stored choice would show in the
    // settings file.
    EXPECT_FALSE(readFile("settings.ini").contains("Margin"));
}

TEST_F(WindowCommandsTest, TilingSharesTheAreaEvenWhenAWindowWasMaximised)
{
    const struct {
        const char* id;
        bool stacked; // top to bottom, full width; else side by side, full height
    } cases[] = {{"ID_TileH", true}, {"ID_TileV", false}};
    for (const auto& c : cases) {
        app::MDIMain& w = startWithThree();
        w.resize(900, 700);
        w.documents()[1]->showMaximized();
        QApplication::processEvents();
        choose(w, c.id);
        // The edge at which the next window has to begin. If the area were 600 high, three stacked
        // windows of 200 would begin at 0, 200 and 400 and leave this at 600, so gaps and overlaps
        // both show.
        int next = 0;
        for (editor::frmEditor* doc : w.documents()) {
            const QRect g = doc->geometry();
            EXPECT_FALSE(doc->isMaximized()) << c.id;
            if (c.stacked) {
                EXPECT_EQ(g.x(), 0);
                EXPECT_EQ(g.width(), client().width());
                EXPECT_EQ(g.y(), next) << c.id;
                next = g.y() + g.height();
            } else {
                EXPECT_EQ(g.y(), 0);
                EXPECT_EQ(g.height(), client().height());
                EXPECT_EQ(g.x(), next) << c.id;
                next = g.x() + g.width();
            }
        }
        EXPECT_EQ(next, c.stacked ? client().height() : client().width()) << c.id;
        // In an area shrunk to nothing all the comparisons above would hold with zeros.
        EXPECT_GT(next, 300);
        // The next command starts with a new main window and three new documents, not with the
        // layout this one left.
        main.reset();
    }
}

TEST_F(WindowCommandsTest, CascadeBringsAMaximisedWindowBackAndStaggersThem)
{
    app::MDIMain& w = startWithThree();
    w.resize(900, 700);
    w.documents()[0]->showMaximized();
    QApplication::processEvents();
    choose(w, "ID_Cascade");
    const QList<editor::frmEditor*> docs = w.documents();
    for (qsizetype i = 0; i < docs.size(); ++i) {
        EXPECT_FALSE(docs[i]->isMaximized());
        if (i > 0) {
            EXPECT_GT(docs[i]->x(), docs[i - 1]->x());
            EXPECT_GT(docs[i]->y(), docs[i - 1]->y());
        }
    }
}

TEST_F(WindowCommandsTest, ArrangeIconsLinesTheMinimisedWindowsAlongTheBottom)
{
    app::MDIMain& w = startWithThree();
    w.resize(900, 700);
    const QList<editor::frmEditor*> docs = w.documents();
    choose(w, "ID_Cascade"); // documents open maximised; a maximised one does not minimise
    docs[0]->showMinimized();
    docs[2]->showMinimized();
    QApplication::processEvents();
    // Both are moved away from the bottom edge first, so their final places can come only from the
    // command.
    docs[0]->move(200, 40);
    docs[2]->move(10, 10);
    const QRect open = docs[1]->geometry();
    choose(w, "ID_Arrange");
    EXPECT_EQ(docs[0]->pos(), QPoint(0, client().height() - docs[0]->height()));
    // The second icon begins where the first one ends; the open window between them in the list
    // takes up no place.
    EXPECT_EQ(docs[2]->pos(), QPoint(docs[0]->width(), client().height() - docs[2]->height()));
    EXPECT_EQ(docs[1]->geometry(), open);
}

} // namespace
