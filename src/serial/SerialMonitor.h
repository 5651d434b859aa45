#pragma once
// The Serial Monitor: a tool window over one SerialLink. It shows what arrives as text or hex
// (appended in batches by FlushTimer, so a flood of bytes leaves the rest of the program
// responsive), sends a line with a chosen ending or hex bytes, logs every received byte to a file
// as it came, and reconnects by itself when a port that went away comes back. Its settings live in
// section "Serial" of the store: read when it opens, written when they change and at its close.

#include "serial/ByteSource.h"
#include "serial/SerialLink.h"
#include "serial/logic/MonitorSettings.h"
#include "serial/logic/ReceiveText.h"

#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace serial {

class MonitorHost;

// The send line: Up and Down walk through the lines sent before.
class SendLine : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    void remember(const QString& line);
    const QStringList& history() const { return m_history; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList m_history;
    int m_position = 0; // m_history.size(): the line being typed
    QString m_typing;
};

class SerialMonitor : public QWidget {
    Q_OBJECT
public:
    explicit SerialMonitor(MonitorHost& host, QWidget* parent = nullptr);
    ~SerialMonitor() override;

    // F8: shows the window where it was last, opens the stored port unless it is open, and puts the
    // keyboard focus in the send line; when shown already it comes to the front.
    void showMonitor();

    SerialLink& link() { return m_link; }
    QString statusText() const;
    // The text the receive view holds.
    QString receivedText() const;
    // The lines the receive view holds at most.
    int scrollback() const { return m_settings.scrollback; }

    // Timer handlers, public so that tests tick them.
    void FlushTimer_Timer();
    void ReconnectTimer_Timer();
    QTimer& flushTimer() { return m_flushTimer; }
    QTimer& reconnectTimer() { return m_reconnectTimer; }

    // Stores the window's keys (open or not, placement); the main window calls it at its shut-down.
    void storePlacement();

    // Controls, named as the window's events name them.
    QComboBox* cbPort;
    QComboBox* cbBaud;
    QComboBox* cbDataBits;
    QComboBox* cbParity;
    QComboBox* cbStopBits;
    QComboBox* cbFlowControl;
    QPushButton* cmdConnect;
    QCheckBox* chkReconnect;
    QPlainTextEdit* txtReceive;
    QComboBox* cbEncoding;
    QCheckBox* chkHex;
    QCheckBox* chkTimestamps;
    QCheckBox* chkPause;
    QPushButton* cmdClear;
    SendLine* txtSend;
    QComboBox* cbLineEnding;
    QCheckBox* chkSendHex;
    QPushButton* cmdSend;
    QLineEdit* txtLogFile;
    QPushButton* cmdLogFile;
    QLabel* lblStatus;

public slots:
    // While a programmer started from the IDE runs it needs the port: the monitor lets go of it,
    // and takes it back when the programmer has ended.
    void releaseForProgrammer();
    void resumeAfterProgrammer();
    // Shows `source` in place of the port until it finishes: the port is let go of, the port box
    // names the source, what it sends is shown, logged and handed on as the port's bytes are, and
    // the send line sends to it. The port is taken back when the source has finished.
    void attachSource(ByteSource* source);
    ByteSource* attachedSource() const { return m_source.data(); }

signals:
    // Every byte shown, from the port or from an attached source, as it came.
    void received(const QByteArray& bytes);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showSettings();
    void fillPorts();
    void openPort();
    void closePort();
    void storeSettings();
    void setStatus(const QString& text);
    void restartView();
    void openLog();

    void cmdConnect_Click();
    void cmdSend_Click();
    void cmdClear_Click();
    void cmdLogFile_Click();
    void cbPort_Chosen();
    void cbBaud_Chosen();
    void lineSettings_Changed();
    void viewSettings_Changed();
    void txtLogFile_Changed();
    void link_Received(const QByteArray& bytes);
    void link_Vanished();

    MonitorHost& m_host;
    SerialLink m_link;
    MonitorSettings m_settings;
    std::unique_ptr<ReceiveFormatter> m_formatter;
    // Chunks not yet shown, each with the time it came.
    std::vector<std::pair<QString, QByteArray>> m_pending;
    qsizetype m_pendingBytes = 0;
    QFile m_log;
    QTimer m_flushTimer;
    QTimer m_reconnectTimer;
    bool m_releasedForProgrammer = false;
    bool m_wantOpen = false; // the port should be open: a vanished port is reopened when it returns
    bool m_settingsRead = false;
    QPointer<ByteSource> m_source;
    bool m_portBeforeSource = false; // the port was open (or awaited) when the source came
    void source_Finished();
};

} // namespace serial
