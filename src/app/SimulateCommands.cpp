/*
 * Starts a simulator run for a document and connects its UART to the serial monitor. The request
 * is put together first, from the open text, the hex path and the ports of the device; windows
 * appear only once startRun() accepts it. The simulator window is created on first use and kept
 * for later runs, while each run gets its own SimulatorUart.
 */
#include "app/MDIMain.h"
#include "app/SimulatorUart.h"

#include "compile/logic/ProgrammerTemplate.h"
#include "components/NativePath.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "platform/Process.h"
#include "serial/SerialMonitor.h"
#include "simulate/frmSimulator.h"
#include "simulate/logic/SimulatorSettings.h"

namespace app {

void MDIMain::runSimulation(const std::string& documentPath, const std::string& deviceName)
{
    std::string source;
    // The text comes from the open window, so unsaved edits count. When no window matches, source
    // stays empty.
    for (editor::frmEditor* window : documents())
        if (components::nativePath(window->View().document().pathName()) == documentPath)
            source = window->View().text().toStdString();
    simulate::RunRequest request;
    request.device = deviceName;
    request.hexPath = build::hexFilePath(documentPath, platform::pathSeparators);
    // The ports of the device list's entry: GPIO, then A to H, then J.
    static const char* const Names[workspace::DevicePortCount] = {"GPIO",  "PORTA", "PORTB", "PORTC", "PORTD",
                                                                  "PORTE", "PORTF", "PORTG", "PORTH", "PORTJ"};
    // Names and devicePorts share the index, and ports without pins are left out: counts 6, 0, 8
    // give GPIO with 6 and PORTB with 8.
    for (int i = 0; i < workspace::DevicePortCount; ++i)
        if (const int pins = m_workspace.devicePorts.value[static_cast<std::size_t>(i)]; pins > 0)
            request.ports.emplace_back(Names[i], pins);
    request.settings = simulate::readRunSettings(source);

    if (!m_simulator)
        m_simulator = new simulate::frmSimulator(*this, platform::systemLauncher(), this);
    if (!m_simulator->startRun(request))
        return;
    m_simulator->resize(m_simulator->sizeHint().expandedTo(QSize(360, 200)));
    m_simulator->show();
    showSerialMonitor();
    auto* uart = new SimulatorUart(*m_simulator, m_simulator);
    // The source goes away when its run ends, so old ones do not pile up on the reused simulator.
    connect(m_simulator, &simulate::frmSimulator::runEnded, uart, &QObject::deleteLater, Qt::SingleShotConnection);
    m_serialMonitor->attachSource(uart);
}

} // namespace app
