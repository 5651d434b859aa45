/*
 * Runs the four colour commands, which share one path: withChosenColor asks for a colour, gathers
 * the editor control of every open document window and hands both to the command's own step. That
 * step changes the views, and the choice then goes to the main window with its settings key. The
 * token colour command also depends on the workspace's ClickedTokenClass, which says what to
 * colour and returns to 0 once a colour has been chosen.
 */
#include "app/CommandDispatch.h"

#include "app/MDIMain.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/ClickedToken.h"
#include "editor/logic/ColorSettings.h"
#include "settings/Store.h"

using components::ColorValue;
using components::SourceView;

namespace app {
namespace {

// The colour dialog, not preset with any current colour; then `apply` with the chosen colour on
// every open document window, in load order. Cancel ends the command with the cancel code.
template <typename Apply> CommandResult withChosenColor(MDIMain& main, Apply apply, const char* key)
{
    const std::optional<ColorValue> chosen = main.prompter().pickColor(0);
    if (!chosen)
        return CommandResult::failed(components::basicError(components::ErrCancel));
    QList<SourceView*> views;
    for (editor::frmEditor* window : main.documents())
        views.append(&window->View());
    // This runs with an empty list too, so tokenColor clears the clicked class even when no window
    // is open.
    apply(*chosen, views);
    // The choice is handed on after the views have it, and not at all without a settings key or an
    // open window.
    if (key && !views.isEmpty())
        main.colorsChosen({{settings::ViewColors, key, std::to_string(*chosen)}});
    return CommandResult::done();
}

CommandResult selectionForeground(MDIMain& main)
{
    return withChosenColor(
        main,
        [](ColorValue c, const QList<SourceView*>& views) {
            for (SourceView* view : views)
                view->setSelForeColor(c);
        },
        editor::SelForeKey);
}

CommandResult selectionBackground(MDIMain& main)
{
    return withChosenColor(
        main,
        [](ColorValue c, const QList<SourceView*>& views) {
            for (SourceView* view : views)
                view->setSelBackColor(c);
        },
        editor::SelBackKey);
}

CommandResult backgroundColor(MDIMain& main)
{
    return withChosenColor(
        main,
        [](ColorValue c, const QList<SourceView*>& views) {
            for (SourceView* view : views) {
                view->setBackColor(c);
                view->setTextBackColor(c);
            }
            // Each token class holds a background of its own, so classes 0 to TokenClassCount - 1
            // all take the colour before the views are refreshed.
            for (int k = 0; k < components::TokenClassCount; ++k)
                for (SourceView* view : views)
                    view->tokenInfo().setBackgroundColor(k, c, true);
            for (SourceView* view : views)
                view->refresh();
        },
        editor::BackgroundKey);
}

CommandResult tokenColor(MDIMain& main)
{
    // The class is read before the dialog: the command ends by clearing it.
    const editor::ClassColorKey* key = editor::tokenColorApplies(main.workspace().ClickedTokenClass)
                                           ? editor::classColorKey(main.workspace().ClickedTokenClass)
                                           : nullptr;
    return withChosenColor(
        main,
        [&main](ColorValue c, const QList<SourceView*>& views) {
            const int k = main.workspace().ClickedTokenClass;
            if (editor::tokenColorApplies(k)) {
                for (SourceView* view : views) {
                    // Symbol also sets the view's own foreground colour; the other classes change
                    // just their token entries, for the view and for print.
                    if (k == components::Symbol)
                        view->setForeColor(c);
                    view->tokenInfo().setForegroundColor(k, c, true);
                    view->printTokenInfo().setForegroundColor(k, c, true);
                }
            }
            for (SourceView* view : views)
                view->refresh();
            // A cancelled dialog does not get here, so the clicked class then stays set.
            main.workspace().ClickedTokenClass = 0;
        },
        key ? key->key : nullptr);
}

} // namespace

std::vector<Command> colorCommands()
{
    return {
        {"ID_SelectionTextForegroundColor", selectionForeground},
        {"ID_SelectionTextBackgroundColor", selectionBackground},
        {"ID_BackgroundColor", backgroundColor},
        {"ID_TokenColor", tokenColor},
    };
}

} // namespace app
