#include "app/CommandDispatch.h"

#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QMdiArea>

namespace app {

CommandDispatch::CommandDispatch()
{
    for (auto area : {fileCommands, editCommands, windowCommands, helpCommands, buildCommands, colorCommands})
        for (Command& command : area())
            m_actions.emplace(QString::fromStdString(command.id), std::move(command.action));
}

const CommandAction* CommandDispatch::find(const QString& id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : &it->second;
}

void CommandDispatch::dispatch(MDIMain& main, const QString& id) const
{
    if (const CommandAction* action = find(id)) {
        const CommandResult result = (*action)(main);
        if (result.kind == CommandResult::Failed && result.error.number != components::ErrCancel)
            main.showError(result.error);
        if (!result.ok())
            return;
    }
    // Window-menu entries are identified by the document's path.
    if (!id.contains(QLatin1Char('.')))
        return;
    for (editor::frmEditor* window : main.documents())
        if (window->windowTitle() == id) {
            main.mdiArea().setActiveSubWindow(window);
            window->View().setFocus();
        }
}

const std::vector<std::string>& identifiersWithoutAction()
{
    static const std::vector<std::string> ids = {
        "ID_File", "ID_CMenu",  "ID_Programmer", "ID_Options",        "ID_Window",
        "ID_Help", "ID_Device", "ID_OpenDocs",   "ID_SelectionColor", "ID_VennickSystemsontheWeb"};
    return ids;
}

} // namespace app
