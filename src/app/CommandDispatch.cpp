/*
 * Turns a tool identifier into an action, and a window's caption into focus. The constructor fills
 * one map from the eight command areas; dispatch looks the identifier up, runs the action and
 * reports its error, and goes on to the focus step only when the action succeeded or there was
 * none. Steps wrapped by onActiveView run with a document window open, so they need no check of
 * their own.
 */
#include "app/CommandDispatch.h"

#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QApplication>
#include <QMdiArea>

namespace app {

CommandAction onActiveView(std::function<void(MDIMain&, components::SourceView&)> step)
{
    return [step = std::move(step)](MDIMain& main) {
        editor::frmEditor* active = main.activeDocument();
        if (!active)
            return CommandResult::failed(components::basicError(components::ErrObjectNotSet));
        step(main, active->View());
        return CommandResult::done();
    };
}

CommandDispatch::CommandDispatch()
{
    // The map keeps the first entry of an identifier, so if two areas used the same one, the area
    // earlier in this list would win.
    for (auto area : {fileCommands, editCommands, windowCommands, helpCommands, buildCommands, colorCommands,
                      toolsCommands, navigationCommands})
        for (Command& command : area())
            m_actions.emplace(QString::fromStdString(command.id), std::move(command.action));
}

const CommandAction* CommandDispatch::find(const QString& id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : &it->second;
}

namespace {

// Every window of the program whose caption is `caption` gets the focus in turn: the main window,
// its document windows in the order they were made, then the other top-level windows.
void focusWindowsCaptioned(MDIMain& main, const QString& caption)
{
    if (main.windowTitle() == caption)
        main.activateWindow();
    for (editor::frmEditor* window : main.documents())
        if (window->caption() == caption) {
            main.mdiArea().setActiveSubWindow(window);
            window->View().setFocus();
        }
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &main && window->isVisible() && window->windowType() != Qt::Popup &&
            window->windowTitle() == caption)
            window->activateWindow();
}

bool isDocumentEntry(const MDIMain& main, const QString& id)
{
    // The tag is compared here but the caption in focusWindowsCaptioned, so a match lets the focus
    // step run without choosing the window.
    for (const editor::frmEditor* window : main.documents())
        if (window->tag() == id)
            return true;
    return false;
}

} // namespace

void CommandDispatch::dispatch(MDIMain& main, const QString& id) const
{
    // An identifier with no action is no error: it skips this block and can still name a window.
    if (const CommandAction* action = find(id)) {
        const CommandResult result = (*action)(main);
        if (result.kind == CommandResult::Failed && result.error.number != components::ErrCancel)
            main.showError(result.error);
        // A cancelled dialog counts as Failed, so it stops here like Ended, just without a
        // message.
        if (!result.ok())
            return;
    }
    // Window-menu entries are identified by the document's path, which need not hold a ".".
    if (id.contains(QLatin1Char('.')) || isDocumentEntry(main, id))
        focusWindowsCaptioned(main, id);
}

const std::vector<std::string>& identifiersWithoutAction()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> ids = {"ID_File",
                                                 "ID_CMenu",
                                                 "ID_Programmer",
                                                 "ID_Options",
                                                 "ID_Tools",
                                                 "ID_Window",
                                                 "ID_Help",
                                                 "ID_Device",
                                                 "ID_OpenDocs",
                                                 "ID_SelectionColor",
                                                 "ID_VennickSystemsontheWeb"};
    return ids;
}

} // namespace app
