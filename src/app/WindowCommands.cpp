/*
 * Ties the margin, folding, line number and window arranging command IDs to their actions. Tiling
 * and cascading work on the visible windows that are not minimised, while arranging icons takes
 * just the minimised ones. The window list and the viewport size are read at each run, so no
 * positions are kept between commands.
 */
#include "app/CommandDispatch.h"

#include "app/MDIMain.h"
#include "app/logic/WindowArrangement.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using components::SourceView;

namespace app {
namespace {

// The style is captured by value because the action runs long after this call has returned.
CommandAction margin(int style)
{
    return onActiveView([style](MDIMain&, SourceView& view) { view.setMarginStyle(style); });
}

// The child windows an arrangement moves: all but the minimised ones, which stay icons. A
// maximised one is brought back to its normal state first, or it would cover the others again.
QList<QMdiSubWindow*> arrangedWindows(QMdiArea& area)
{
    // Creation order does not change when another window is activated, so a repeated tile hands
    // out the rectangles in the same order.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isVisible() || window->isMinimized())
            continue;
        if (window->isMaximized())
            window->showNormal();
        windows.append(window);
    }
    return windows;
}

CommandAction tile(Tiling tiling)
{
    return [tiling](MDIMain& main) {
        QMdiArea& area = main.mdiArea();
        const QList<QMdiSubWindow*> windows = arrangedWindows(area);
        const QSize client = area.viewport()->size();
        // Rectangle i belongs to window i, so tileRects must return at least as many rectangles as
        // the count it is given.
        const std::vector<Rect> rects = tileRects(int(windows.size()), client.width(), client.height(), tiling);
        for (qsizetype i = 0; i < windows.size(); ++i) {
            const Rect& r = rects[std::size_t(i)];
            windows[i]->setGeometry(r.x, r.y, r.width, r.height);
        }
        return CommandResult::done();
    };
}

CommandResult cascade(MDIMain& main)
{
    // The returned list is not needed here: the call is made for its side effect of bringing
    // maximised windows back to normal before Qt cascades them.
    arrangedWindows(main.mdiArea());
    main.mdiArea().cascadeSubWindows();
    return CommandResult::done();
}

CommandResult arrangeIcons(MDIMain& main)
{
    QMdiArea& area = main.mdiArea();
    QList<QMdiSubWindow*> icons;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder))
        if (window->isVisible() && window->isMinimized())
            icons.append(window);
    // Without this return, first() below would be called on an empty list.
    if (icons.isEmpty())
        return CommandResult::done();
    // The first icon's size stands for all of them in the grid.
    const QSize icon = icons.first()->size();
    const QSize client = area.viewport()->size();
    const std::vector<Rect> rects =
        iconRects(int(icons.size()), icon.width(), icon.height(), client.width(), client.height());
    for (qsizetype i = 0; i < icons.size(); ++i) {
        const Rect& r = rects[std::size_t(i)];
        icons[i]->move(r.x, r.y);
    }
    return CommandResult::done();
}

// Line Numbers turns the numbers on or off in every document window, and for those that open later.
CommandResult lineNumbers(MDIMain& main)
{
    main.setLineNumbers(!main.lineNumbers());
    return CommandResult::done();
}

} // namespace

std::vector<Command> windowCommands()
{
    return {
        {"ID_NoMargin", margin(0)},
        {"ID_FixedMargin", margin(1)},
        {"ID_ScrollingMargin", margin(2)},
        {"ID_TileH", tile(Tiling::Horizontal)},
        {"ID_TileV", tile(Tiling::Vertical)},
        {"ID_Cascade", cascade},
        {"ID_Arrange", arrangeIcons},
        {"ID_LineNumbers", lineNumbers},
        {"ID_Folding",
         [](MDIMain& main) {
             main.setFolding(!main.folding());
             return CommandResult::done();
         }},
        {"ID_FoldAll", onActiveView([](MDIMain&, SourceView& view) { view.foldAll(true); })},
        {"ID_UnfoldAll", onActiveView([](MDIMain&, SourceView& view) { view.foldAll(false); })},
    };
}

} // namespace app
