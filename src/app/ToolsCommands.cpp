#include "app/CommandDispatch.h"

#include "app/MDIMain.h"
#include "serial/SerialMonitor.h"

#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QFileInfo>

namespace app {

void MDIMain::showSerialMonitor()
{
    if (!m_serialMonitor)
        m_serialMonitor = new serial::SerialMonitor(*this, this);
    m_serialMonitor->showMonitor();
}

std::optional<serial::ActiveSource> MDIMain::activeSource() const
{
    const editor::frmEditor* active = activeDocument();
    if (!active)
        return std::nullopt;
    return serial::ActiveSource{QFileInfo(active->windowTitle()).fileName().toStdString(),
                                active->View().text().toStdString()};
}

std::vector<Command> toolsCommands()
{
    return {
        {"ID_SerialMonitor",
         [](MDIMain& main) {
             main.showSerialMonitor();
             return CommandResult::done();
         }},
    };
}

} // namespace app
