/*
 * Holds the main window's side of the Tools commands: opening the serial monitor, the plotter and
 * the configuration dialog, and handing out the active document's text. Both serial windows are
 * created at first use and reused after that. Data flows from the monitor's received signal into
 * the plotter's feed, so the monitor has to exist before the plotter is connected.
 */
#include "app/CommandDispatch.h"

#include "app/MDIMain.h"
#include "serial/SerialMonitor.h"
#include "serial/frmPlotter.h"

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

void MDIMain::showSerialPlotter()
{
    // The plotter draws what the monitor's port receives: the monitor opens (with its stored port)
    // beside it, and both stay open.
    showSerialMonitor();
    if (!m_serialPlotter) {
        m_serialPlotter = new serial::frmPlotter(prompter(), this);
        // Connected only where the plotter is created; connecting at each opening would feed it
        // the same data several times.
        connect(m_serialMonitor, &serial::SerialMonitor::received, m_serialPlotter, &serial::frmPlotter::feed);
    }
    m_serialPlotter->show();
    m_serialPlotter->raise();
    m_serialPlotter->activateWindow();
}

std::optional<serial::ActiveSource> MDIMain::activeSource() const
{
    const editor::frmEditor* active = activeDocument();
    if (!active)
        return std::nullopt;
    // Both strings are UTF-8 copies, so later edits in the document do not reach them.
    return serial::ActiveSource{QFileInfo(active->caption()).fileName().toStdString(),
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
        {"ID_SerialPlotter",
         [](MDIMain& main) {
             main.showSerialPlotter();
             return CommandResult::done();
         }},
        {"ID_ConfigBits",
         [](MDIMain& main) {
             main.showConfigBits();
             return CommandResult::done();
         }},
    };
}

} // namespace app
