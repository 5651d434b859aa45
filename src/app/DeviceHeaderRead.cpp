// The chosen device's gputils header: read once per device choice on a pool thread, handed to the
// Workspace on the GUI thread; and the Configuration Bits command that writes its settings.
#include "app/MDIMain.h"
#include "app/frmConfigBits.h"

#include "components/Prompter.h"
#include "components/SourceDocument.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace app {

using components::DeviceHeader;
using HeaderResult = std::optional<DeviceHeader>;

void MDIMain::readDeviceHeader()
{
    const std::string device = m_workspace.devices.selectedName();
    if (device == m_workspace.deviceHeaderFor)
        return;
    m_workspace.deviceHeaderFor = device;
    m_headerPending = false;
    m_headerRead = {};
    if (m_workspace.deviceHeader) {
        m_workspace.deviceHeader.reset();
        if (editor::frmEditor* active = activeDocument())
            active->deviceHeaderChanged();
    }
    if (device.empty())
        return;
    // The folders are found here, where PATH and the environment are read; the thread reads files only.
    const std::vector<std::string> folders = components::headerFolders();
    m_headerPending = true;
    m_headerRead = QtConcurrent::run([device, folders] { return components::readDeviceHeader(device, folders); });
    auto* watcher = new QFutureWatcher<HeaderResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, device] {
        watcher->deleteLater();
        takeDeviceHeader(device, watcher->result());
    });
    watcher->setFuture(m_headerRead);
}

void MDIMain::takeDeviceHeader(const std::string& device, HeaderResult header)
{
    if (!m_headerPending || device != m_workspace.deviceHeaderFor)
        return;
    m_headerPending = false;
    m_headerRead = {};
    m_workspace.deviceHeader = std::move(header);
    if (editor::frmEditor* active = activeDocument())
        active->deviceHeaderChanged();
    emit deviceHeaderRead();
}

namespace {

// The line end the document writes: that of its first line, else CR LF.
QString lineEndOf(const QString& text)
{
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    if (end < 0 && cr < 0)
        return QStringLiteral("\r\n");
    if (cr >= 0 && (end < 0 || cr < end))
        return cr + 1 == end ? QStringLiteral("\r\n") : QStringLiteral("\r");
    return QStringLiteral("\n");
}

} // namespace

void MDIMain::showConfigBits()
{
    editor::frmEditor* active = activeDocument();
    if (!active)
        return;
    // A read still under way for the chosen device is waited for: it is a file's read.
    if (m_headerPending && m_headerRead.isValid()) {
        m_headerRead.waitForFinished();
        takeDeviceHeader(m_workspace.deviceHeaderFor, m_headerRead.result());
    }
    const std::string device = m_workspace.devices.selectedName();
    const QString deviceName = QString::fromStdString(device);
    const QString file = QString::fromStdString(components::headerFileName(device));
    if (device.empty() || !m_workspace.deviceHeader) {
        prompter().message(device.empty() ? QStringLiteral("No device is chosen.")
                                          : QStringLiteral("The configuration bits of ") + deviceName +
                                                QStringLiteral(" are not known: gputils' header ") + file +
                                                QStringLiteral(" was not found."),
                           components::AppTitle, components::Buttons::OK, components::Icon::Information);
        return;
    }
    const DeviceHeader header = *m_workspace.deviceHeader;
    if (header.noConfig()) {
        prompter().message(QStringLiteral("gputils' header ") + file +
                               QStringLiteral(" lists no configuration settings."),
                           components::AppTitle, components::Buttons::OK, components::Icon::Information);
        return;
    }
    frmConfigBits dialog(header, deviceName, this);
    if (prompter().runModal(dialog) != QDialog::Accepted)
        return;
    // The window may have gone while the dialog was open.
    if (activeDocument() != active)
        return;
    components::SourceView& view = active->View();
    components::SourceDocument& document = view.document();
    const QString lineEnd = lineEndOf(view.text());
    int column = 0;
    int line = 0;
    view.getCaret(column, line);
    QString block = QString::fromStdString(components::configBlock(header, dialog.chosen(), lineEnd.toStdString()));
    // The block takes whole lines: at a line's start it goes before the line, after a caret
    // within a line it follows that line.
    if (column > 0) {
        column = document.getLineLength(line);
        block = lineEnd + block.left(block.size() - lineEnd.size());
    }
    int endColumn = 0;
    int endLine = 0;
    document.insertImpl(column, line, block, false, &endColumn, &endLine);
    document.updateViews(0, line, endLine, endColumn, endLine);
    view.setSel(endColumn, endLine, endColumn, endLine);
    view.setFocus();
}

} // namespace app
