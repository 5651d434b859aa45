/*
 * Carries bytes between a serial port, or a source attached in its place, and a tool window. Each
 * chunk that arrives goes to link_Received, which hands it on, logs it and queues it; a timer then
 * turns the queue into text and adds it to the view in one edit. Control handlers copy their boxes
 * into m_settings, write the store and, where the line itself changed, go through openPort again.
 * m_wantOpen and m_releasedForProgrammer together decide whether the reconnect timer may bring a
 * lost port back. The first showMonitor has to read the settings before storeSettings will write
 * any.
 */
#include "serial/SerialMonitor.h"

#include "components/Prompter.h"
#include "serial/MonitorHost.h"
#include "serial/logic/SendLine.h"
#include "workspace/logic/SerialPortName.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSerialPortInfo>
#include <QTime>
#include <QVBoxLayout>

namespace serial {

namespace {

// How often the received bytes reach the view, and how often a vanished port is looked for.
constexpr int FlushMilliseconds = 30;
// A tick only looks for the port's name and opens nothing until it is found, so a missing port
// costs one lookup every half second.
constexpr int ReconnectMilliseconds = 500;
// What the view keeps of a flood it cannot show: the bytes beyond this wait is dropped from the
// view (never from the log), as it would scroll out of the scroll-back anyway.
constexpr qsizetype PendingLimit = 4 * 1024 * 1024;

// The std::string is read as UTF-8, the encoding toStdString writes, so text survives the trip to
// m_settings and back.
QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// Whether the port the user named is there: a path that exists, or a name the system lists.
bool portPresent(const QString& name)
{
    // A slash marks a path: "/dev/ttyUSB0" is looked up in the file system, which also finds links
    // and devices the system does not list. A bare name such as "ttyUSB0" or "COM3" is compared
    // with the listed ports instead.
    if (name.contains(QLatin1Char('/')))
        return QFileInfo::exists(name);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (info.portName() == name || info.systemLocation() == name)
            return true;
    return false;
}

QString configText(const PortConfig& line)
{
    return QStringLiteral("%1 baud").arg(line.baud);
}

} // namespace

// Called by cmdSend_Click once a line has been accepted. It leaves the text in the box alone, so
// the caller clears it.
void SendLine::remember(const QString& line)
{
    // Only a repeat of the newest line is skipped: sending a, a, b, a leaves a, b, a.
    if (!line.isEmpty() && (m_history.isEmpty() || m_history.last() != line))
        m_history.append(line);
    // One past the last entry means "not in the history", so the next Up starts at the newest line
    // wherever the walk had got to before.
    m_position = static_cast<int>(m_history.size());
    m_typing.clear();
}

// m_position runs from 0 to m_history.size(). With history [a, b] and "c" half typed, the position
// is 2; Up saves "c" and shows b (1), Up shows a (0), and two Downs lead back through b to "c".
// Edits made to a recalled line are not kept when the walk moves on.
void SendLine::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up && m_position > 0) {
        // The draft is saved only when leaving the typing position; saving it at each Up would
        // replace it with a recalled line.
        if (m_position == m_history.size())
            m_typing = text();
        setText(m_history[--m_position]);
        return;
    }
    if (event->key() == Qt::Key_Down && m_position < m_history.size()) {
        ++m_position;
        setText(m_position == m_history.size() ? m_typing : m_history[m_position]);
        return;
    }
    // Other keys, and Up or Down at either end of the walk, get the normal line edit handling.
    QLineEdit::keyPressEvent(event);
}

// Builds the controls and connections only. The settings, the formatter and the log wait for the
// first showMonitor, so a monitor that is never shown opens no port and no file.
SerialMonitor::SerialMonitor(MonitorHost& host, QWidget* parent) : QWidget(parent, Qt::Window), m_host(host)
{
    setWindowTitle(QStringLiteral("Serial Monitor"));
    buildControls();
    m_flushTimer.setInterval(FlushMilliseconds);
    m_reconnectTimer.setInterval(ReconnectMilliseconds);
    connect(&m_flushTimer, &QTimer::timeout, this, &SerialMonitor::FlushTimer_Timer);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &SerialMonitor::ReconnectTimer_Timer);
    connect(&m_link, &SerialLink::received, this, &SerialMonitor::link_Received);
    connect(&m_link, &SerialLink::fault, this, &SerialMonitor::setStatus);
    connect(&m_link, &SerialLink::vanished, this, &SerialMonitor::link_Vanished);
    connect(&m_link, &SerialLink::opened, this, [this] { cmdConnect->setText(QStringLiteral("Disconnect")); });
    connect(&m_link, &SerialLink::closed, this, [this] { cmdConnect->setText(QStringLiteral("Connect")); });
}

// m_link is declared before the queue, the formatter and the log, so it is destroyed after them.
// Without this disconnect, a signal sent while it goes down could run a slot that uses members
// already gone.
SerialMonitor::~SerialMonitor()
{
    // What waits for the view is of no use any more; the log already has every byte.
    m_link.disconnect(this);
}

// Creates every control before connecting them. The connections use activated, clicked and
// editingFinished, which answer the user and not a value set from code, so showSettings can fill
// the boxes without each one writing the store or reopening the port.
void SerialMonitor::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* line = new QGridLayout;
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

    cbPort = new QComboBox(this);
    // Editable, so a port the system does not list can be typed; NoInsert keeps typed text from
    // becoming a list entry.
    cbPort->setEditable(true);
    cbPort->setInsertPolicy(QComboBox::NoInsert);
    cbPort->setMinimumContentsLength(14);
    cbBaud = new QComboBox(this);
    cbBaud->setEditable(true);
    cbBaud->setInsertPolicy(QComboBox::NoInsert);
    for (const long rate : standardBauds())
        cbBaud->addItem(QString::number(rate));
    cbDataBits = new QComboBox(this);
    cbDataBits->addItems({QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    cbParity = new QComboBox(this);
    for (const Parity p : {Parity::None, Parity::Even, Parity::Odd, Parity::Mark, Parity::Space})
        cbParity->addItem(fromStd(parityText(p)));
    cbStopBits = new QComboBox(this);
    for (const StopBits s : {StopBits::One, StopBits::OneAndHalf, StopBits::Two})
        cbStopBits->addItem(fromStd(stopBitsText(s)));
    cbFlowControl = new QComboBox(this);
    for (const FlowControl f : {FlowControl::None, FlowControl::Hardware, FlowControl::Software})
        cbFlowControl->addItem(fromStd(flowControlText(f)));
    cmdConnect = new QPushButton(QStringLiteral("Connect"), this);
    chkReconnect = new QCheckBox(QStringLiteral("Reconnect"), this);

    line->addWidget(label("&Port:"), 0, 0);
    line->addWidget(cbPort, 0, 1);
    line->addWidget(label("&Baud:"), 0, 2);
    line->addWidget(cbBaud, 0, 3);
    line->addWidget(cmdConnect, 0, 4);
    line->addWidget(chkReconnect, 0, 5);
    line->addWidget(label("Data bits:"), 1, 0);
    line->addWidget(cbDataBits, 1, 1);
    line->addWidget(label("Parity:"), 1, 2);
    line->addWidget(cbParity, 1, 3);
    line->addWidget(label("Stop bits:"), 1, 4);
    line->addWidget(cbStopBits, 1, 5);
    line->addWidget(label("Flow control:"), 1, 6);
    line->addWidget(cbFlowControl, 1, 7);
    layout->addLayout(line);

    auto* view = new QHBoxLayout;
    // The order of these two entries matters: storeSettings and cmdSend_Click take index 1 as
    // Windows-1252 and any other index as UTF-8.
    cbEncoding = new QComboBox(this);
    cbEncoding->addItems({fromStd(encodingText(Encoding::Utf8)), fromStd(encodingText(Encoding::Windows1252))});
    chkHex = new QCheckBox(QStringLiteral("He&x view"), this);
    chkTimestamps = new QCheckBox(QStringLiteral("&Timestamps"), this);
    chkPause = new QCheckBox(QStringLiteral("P&ause"), this);
    cmdClear = new QPushButton(QStringLiteral("C&lear"), this);
    view->addWidget(cbEncoding);
    view->addWidget(chkHex);
    view->addWidget(chkTimestamps);
    view->addWidget(chkPause);
    view->addStretch();
    view->addWidget(cmdClear);
    layout->addLayout(view);

    txtReceive = new QPlainTextEdit(this);
    txtReceive->setReadOnly(true);
    // An undo history would hold on to received text the view itself has already dropped.
    txtReceive->setUndoRedoEnabled(false);
    txtReceive->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtReceive->setFont(QFont(QStringLiteral("Monospace")));
    layout->addWidget(txtReceive, 1);

    auto* send = new QHBoxLayout;
    txtSend = new SendLine(this);
    cbLineEnding = new QComboBox(this);
    for (const LineEnding e : {LineEnding::None, LineEnding::CR, LineEnding::LF, LineEnding::CRLF})
        cbLineEnding->addItem(fromStd(lineEndingText(e)));
    chkSendHex = new QCheckBox(QStringLiteral("&Hex"), this);
    cmdSend = new QPushButton(QStringLiteral("&Send"), this);
    send->addWidget(txtSend, 1);
    send->addWidget(cbLineEnding);
    send->addWidget(chkSendHex);
    send->addWidget(cmdSend);
    layout->addLayout(send);

    auto* log = new QHBoxLayout;
    txtLogFile = new QLineEdit(this);
    txtLogFile->setPlaceholderText(QStringLiteral("no log file"));
    cmdLogFile = new QPushButton(QStringLiteral("Log &File..."), this);
    log->addWidget(label("Log:"));
    log->addWidget(txtLogFile, 1);
    log->addWidget(cmdLogFile);
    layout->addLayout(log);

    lblStatus = new QLabel(this);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblStatus);

    connect(cmdConnect, &QPushButton::clicked, this, &SerialMonitor::cmdConnect_Click);
    connect(cmdSend, &QPushButton::clicked, this, &SerialMonitor::cmdSend_Click);
    connect(txtSend, &QLineEdit::returnPressed, this, &SerialMonitor::cmdSend_Click);
    connect(cmdClear, &QPushButton::clicked, this, &SerialMonitor::cmdClear_Click);
    connect(cmdLogFile, &QPushButton::clicked, this, &SerialMonitor::cmdLogFile_Click);
    connect(txtLogFile, &QLineEdit::editingFinished, this, &SerialMonitor::txtLogFile_Changed);
    connect(cbPort, &QComboBox::activated, this, &SerialMonitor::cbPort_Chosen);
    connect(cbBaud, &QComboBox::activated, this, &SerialMonitor::cbBaud_Chosen);
    // A typed rate that is not in the list does not raise activated, so the end of editing is
    // caught as well. One choice may then arrive twice; cbBaud_Chosen compares with the rate in
    // use, so the second call does not reopen the port.
    connect(cbBaud->lineEdit(), &QLineEdit::editingFinished, this, &SerialMonitor::cbBaud_Chosen);
    for (QComboBox* box : {cbDataBits, cbParity, cbStopBits, cbFlowControl})
        connect(box, &QComboBox::activated, this, &SerialMonitor::lineSettings_Changed);
    connect(cbLineEnding, &QComboBox::activated, this, &SerialMonitor::storeSettings);
    connect(cbEncoding, &QComboBox::activated, this, &SerialMonitor::viewSettings_Changed);
    connect(chkHex, &QCheckBox::clicked, this, &SerialMonitor::viewSettings_Changed);
    connect(chkTimestamps, &QCheckBox::clicked, this, &SerialMonitor::viewSettings_Changed);
    connect(chkSendHex, &QCheckBox::clicked, this, &SerialMonitor::storeSettings);
    connect(chkReconnect, &QCheckBox::clicked, this, &SerialMonitor::storeSettings);
}

QString SerialMonitor::statusText() const
{
    return lblStatus->text();
}

QString SerialMonitor::receivedText() const
{
    return txtReceive->toPlainText();
}

void SerialMonitor::setStatus(const QString& text)
{
    lblStatus->setText(text);
}

// Fills the controls from the store, once, from the first showMonitor. restartView needs
// m_settings, and openLog reads the path from txtLogFile, so both come last.
void SerialMonitor::showSettings()
{
    m_settings = readMonitorSettings();
    const MonitorSettings& s = m_settings;
    fillPorts();
    cbPort->setEditText(fromStd(s.line.port));
    cbBaud->setEditText(QString::number(s.line.baud));
    cbDataBits->setCurrentText(QString::number(s.line.dataBits));
    cbParity->setCurrentText(fromStd(parityText(s.line.parity)));
    cbStopBits->setCurrentText(fromStd(stopBitsText(s.line.stopBits)));
    cbFlowControl->setCurrentText(fromStd(flowControlText(s.line.flowControl)));
    cbLineEnding->setCurrentText(fromStd(lineEndingText(s.lineEnding)));
    cbEncoding->setCurrentText(fromStd(encodingText(s.encoding)));
    chkHex->setChecked(s.hex);
    chkSendHex->setChecked(s.sendHex);
    chkTimestamps->setChecked(s.timestamps);
    chkReconnect->setChecked(s.reconnect);
    txtLogFile->setText(fromStd(s.logFile));
    txtReceive->setMaximumBlockCount(s.scrollback);
    // Set only after every box holds its stored value; until then storeSettings returns at once,
    // so half-filled controls cannot overwrite the store.
    m_settingsRead = true;
    restartView();
    openLog();
}

void SerialMonitor::fillPorts()
{
    // Clearing the box and adding the first item both change the edit text, so it is saved here
    // and put back after the list is filled.
    const QString typed = cbPort->currentText();
    cbPort->clear();
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        cbPort->addItem(info.systemLocation());
    cbPort->setEditText(typed);
}

// Settings and placement are applied on the first call only; later calls leave the window where
// the user put it. Width and height are used only as a pair, else 720 by 420, and left and top
// likewise, else the window system places it.
void SerialMonitor::showMonitor()
{
    const bool first = !m_settingsRead;
    if (first) {
        showSettings();
        const MonitorPlacement place = readMonitorPlacement();
        if (place.width && place.height)
            resize(*place.width, *place.height);
        else
            resize(720, 420);
        if (place.left && place.top)
            move(*place.left, *place.top);
    }
    // Read before show(), which would make it true; it tells a real opening from a mere raise, and
    // only an opening records WindowOpen and connects.
    const bool wasVisible = isVisible();
    show();
    raise();
    activateWindow();
    if (!wasVisible) {
        settings::write(workspace::SerialSection, "WindowOpen", "1");
        if (!m_link.isOpen() && !m_settings.line.port.empty())
            openPort();
    }
    txtSend->setFocus(Qt::ShortcutFocusReason);
}

// The common way to connect, reconnect or apply changed line settings. The port comes from the
// box, not from the stored settings, so code that changes the box for another purpose must restore
// it before calling this. A failure reaches the status line through the link's fault signal.
void SerialMonitor::openPort()
{
    m_reconnectTimer.stop();
    m_settings.line.port = cbPort->currentText().trimmed().toStdString();
    if (m_settings.line.port.empty()) {
        setStatus(QStringLiteral("No port chosen."));
        return;
    }
    // The attempt works on a copy, so a rate taken from the program enters m_settings only if the
    // port opens.
    PortConfig line = m_settings.line;
    QString fromProgram;
    // Unless the user picked a rate for this very port, the active source's HSER_BAUD wins. With
    // 9600 stored and 115200 defined, the port opens at 115200; once the user has chosen 9600 for
    // this port, the program is no longer asked.
    if (m_settings.baudChosenFor != line.port) {
        if (const auto source = m_host.activeSource())
            if (const auto rate = hserBaud(source->text)) {
                line.baud = *rate;
                fromProgram = QStringLiteral(", as DEFINE HSER_BAUD in %1 sets it").arg(fromStd(source->name));
                cbBaud->setEditText(QString::number(*rate));
            }
    }
    // Set before the attempt because the reconnect timer stops itself when this is false, and a
    // failed attempt may have to start that timer.
    m_wantOpen = true;
    if (m_link.open(line)) {
        m_settings.line.baud = line.baud;
        setStatus(QStringLiteral("Connected to %1 at %2%3.").arg(fromStd(line.port), configText(line), fromProgram));
        m_flushTimer.start();
    } else if (m_settings.reconnect && !portPresent(fromStd(line.port))) {
        // A port that is not there yet is waited for, as one that went away is.
        m_reconnectTimer.start();
    }
}

// Closing on the user's behalf: clearing m_wantOpen is what keeps link_Vanished and the reconnect
// timer from opening the port again. The last flush shows bytes that came since the previous tick.
void SerialMonitor::closePort()
{
    m_wantOpen = false;
    m_reconnectTimer.stop();
    if (m_link.isOpen()) {
        m_link.close();
        setStatus(QStringLiteral("Disconnected from %1.").arg(m_link.portName()));
    }
    FlushTimer_Timer();
}

void SerialMonitor::cmdConnect_Click()
{
    // Waiting for a port counts as connected here, so a click during the wait cancels it instead
    // of trying again.
    if (m_link.isOpen() || m_reconnectTimer.isActive()) {
        closePort();
        return;
    }
    openPort();
    // Stored after openPort, which has by then taken the port from the box and, on success, the
    // rate actually used.
    storeSettings();
}

void SerialMonitor::cbPort_Chosen()
{
    const std::string port = cbPort->currentText().trimmed().toStdString();
    // Choosing the same port again does nothing while it is open or while no connection is wanted;
    // when one is wanted but missing, it forces a try at once. A different port is stored in any
    // case but opened only if one was open or wanted.
    if (port == m_settings.line.port && (m_link.isOpen() || !m_wantOpen))
        return;
    m_settings.line.port = port;
    storeSettings();
    if (m_link.isOpen() || m_wantOpen)
        openPort();
}

void SerialMonitor::cbBaud_Chosen()
{
    const auto rate = baudFromText(cbBaud->currentText().trimmed().toStdString());
    if (!rate) {
        // Text that is no valid rate is replaced by the rate in use: the open link's, or the
        // stored one when closed.
        cbBaud->setEditText(QString::number(m_link.isOpen() ? m_link.config().baud : m_settings.line.baud));
        return;
    }
    // The same rate can still be news: if the program set 115200 and the user now picks 115200, it
    // is recorded as the user's choice for this port, but the port is not reopened.
    const bool sameRate = *rate == (m_link.isOpen() ? m_link.config().baud : m_settings.line.baud);
    if (sameRate && m_settings.baudChosenFor == m_settings.line.port)
        return;
    // The user's rate for this port stands over what the program defines from now on.
    m_settings.line.baud = *rate;
    // Taken from the box and trimmed just as openPort does, since openPort compares the two; a
    // port that was typed but not yet opened is not in m_settings.
    m_settings.baudChosenFor = cbPort->currentText().trimmed().toStdString();
    storeSettings();
    if (m_link.isOpen() && !sameRate)
        openPort();
}

void SerialMonitor::lineSettings_Changed()
{
    m_settings.line.dataBits = cbDataBits->currentText().toInt();
    m_settings.line.parity = parityFromText(cbParity->currentText().toStdString()).value_or(Parity::None);
    m_settings.line.stopBits = stopBitsFromText(cbStopBits->currentText().toStdString()).value_or(StopBits::One);
    m_settings.line.flowControl =
        flowControlFromText(cbFlowControl->currentText().toStdString()).value_or(FlowControl::None);
    storeSettings();
    // Reopening is how the new settings reach an open line. A closed port, or one being waited
    // for, gets them at its next openPort.
    if (m_link.isOpen())
        openPort();
}

// The order counts: bytes already queued are shown under the old settings, then storeSettings
// copies the boxes into m_settings, from which restartView builds the new formatter.
void SerialMonitor::viewSettings_Changed()
{
    FlushTimer_Timer();
    storeSettings();
    restartView();
}

// Gathers the view, send and log choices from their controls and writes the whole set. Port, rate
// and line format are not read here; their own handlers and openPort must have put them in
// m_settings first.
void SerialMonitor::storeSettings()
{
    if (!m_settingsRead)
        return;
    m_settings.lineEnding = lineEndingFromText(cbLineEnding->currentText().toStdString()).value_or(LineEnding::None);
    m_settings.encoding = cbEncoding->currentIndex() == 1 ? Encoding::Windows1252 : Encoding::Utf8;
    m_settings.hex = chkHex->isChecked();
    m_settings.timestamps = chkTimestamps->isChecked();
    m_settings.reconnect = chkReconnect->isChecked();
    m_settings.logFile = txtLogFile->text().toStdString();
    m_settings.sendHex = chkSendHex->isChecked();
    settings::writeAll(monitorWrites(m_settings));
}

void SerialMonitor::restartView()
{
    // The running offset is carried into the new formatter so that a change of view does not start
    // the count again. There is no formatter yet on the first call, hence the zero.
    const std::uint64_t offset = m_formatter ? m_formatter->offset() : 0;
    m_formatter = std::make_unique<ReceiveFormatter>(m_settings.encoding, m_settings.hex, m_settings.timestamps);
    m_formatter->continueAt(offset, !txtReceive->document()->isEmpty());
}

void SerialMonitor::openLog()
{
    // The old file has to be closed before QFile is given another name. If the path is empty or
    // cannot be opened, m_log stays closed, and link_Received then skips logging while the view
    // goes on.
    m_log.close();
    const QString path = txtLogFile->text();
    if (path.isEmpty())
        return;
    m_log.setFileName(path);
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append))
        setStatus(QStringLiteral("Cannot write the log file %1: %2").arg(path, m_log.errorString()));
}

void SerialMonitor::txtLogFile_Changed()
{
    // The end of editing is also reported when the focus merely leaves the box; the comparison
    // keeps that from closing and reopening the same log.
    if (txtLogFile->text().toStdString() == m_settings.logFile)
        return;
    storeSettings();
    openLog();
}

void SerialMonitor::cmdLogFile_Click()
{
    const auto chosen = m_host.prompter().saveFile(
        {QStringLiteral("Log File"), txtLogFile->text(), QStringLiteral("Log files (*.log *.txt);;All Files (*)")});
    if (!chosen)
        return;
    txtLogFile->setText(*chosen);
    // Setting the text from code does not raise editingFinished, so the handler is called
    // directly. A cancelled dialog has returned before this and leaves the log as it was.
    txtLogFile_Changed();
}

// Turns the typed line into bytes by the current state of the controls and sends them to the
// attached source if there is one, else to the port. On bad input or a closed port the line stays
// in the box for another try, and only an accepted line enters the history.
void SerialMonitor::cmdSend_Click()
{
    const QString line = txtSend->text();
    const SendBytes out =
        sendBytes(line.toStdString(), chkSendHex->isChecked(),
                  lineEndingFromText(cbLineEnding->currentText().toStdString()).value_or(LineEnding::None),
                  cbEncoding->currentIndex() == 1 ? Encoding::Windows1252 : Encoding::Utf8);
    if (!out.bytes) {
        setStatus(fromStd(out.fault));
        return;
    }
    const QByteArray bytes = QByteArray::fromStdString(*out.bytes);
    if (m_source ? !m_source->send(bytes) : !m_link.send(bytes)) {
        setStatus(QStringLiteral("Not connected."));
        return;
    }
    txtSend->remember(line);
    txtSend->clear();
}

// The queue is emptied too, or the next tick would bring back bytes that came before the click.
// The new formatter is not given the old offset, unlike in restartView. The log keeps everything.
void SerialMonitor::cmdClear_Click()
{
    m_pending.clear();
    m_pendingBytes = 0;
    txtReceive->clear();
    m_formatter = std::make_unique<ReceiveFormatter>(m_settings.encoding, m_settings.hex, m_settings.timestamps);
}

// Takes chunks from the port and from an attached source alike. Listeners and the log get them at
// once; only the view waits, so neither Pause nor a dropped queue entry affects them.
void SerialMonitor::link_Received(const QByteArray& bytes)
{
    emit received(bytes);
    if (m_log.isOpen()) {
        m_log.write(bytes);
        // Flushed for each chunk, so another program reading the log sees the bytes without
        // waiting for the file to be closed.
        m_log.flush();
    }
    const QString stamp = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    // Chunks that arrive within the same millisecond share one entry, which keeps the queue short
    // in a flood.
    if (!m_pending.empty() && m_pending.back().first == stamp)
        m_pending.back().second += bytes;
    else
        m_pending.emplace_back(stamp, bytes);
    m_pendingBytes += bytes.size();
    // The oldest entries go first: with 3 MiB and then 2 MiB queued, the total of 5 is over the
    // limit of 4, so the 3 MiB entry goes and 2 remain. The newest entry stays even if it alone
    // exceeds the limit.
    while (m_pendingBytes > PendingLimit && m_pending.size() > 1) {
        m_pendingBytes -= m_pending.front().second.size();
        m_pending.erase(m_pending.begin());
    }
}

// Also called directly wherever queued bytes must be shown before something changes: a close, a
// new view setting, a change of source. With an empty queue it returns before touching the
// formatter or the view, so idle ticks cost next to nothing.
void SerialMonitor::FlushTimer_Timer()
{
    if (m_pending.empty())
        return;
    std::string text;
    for (const auto& [stamp, bytes] : m_pending)
        text += m_formatter->feed(bytes.toStdString(), stamp.toStdString());
    m_pending.clear();
    m_pendingBytes = 0;
    QScrollBar* bar = txtReceive->verticalScrollBar();
    const int kept = bar->value();
    // A cursor of its own, not the view's, so that adding text does not disturb what the user has
    // selected.
    QTextCursor end(txtReceive->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromStdString(text));
    // Pause holds the scroll position only; new text is still added below.
    if (chkPause->isChecked())
        bar->setValue(kept);
    else
        bar->setValue(bar->maximum());
}

// The status line is left alone here, as the link's fault signal sets it. m_wantOpen is still true
// because the user did not ask for this close.
void SerialMonitor::link_Vanished()
{
    FlushTimer_Timer();
    if (m_wantOpen && m_settings.reconnect && !m_releasedForProgrammer)
        m_reconnectTimer.start();
}

void SerialMonitor::ReconnectTimer_Timer()
{
    // Conditions may have changed since the timer was started, for example Reconnect was unticked
    // or the port was opened by hand, so they are checked at each tick.
    if (m_link.isOpen() || !m_wantOpen || m_releasedForProgrammer || !m_settings.reconnect) {
        m_reconnectTimer.stop();
        return;
    }
    if (!portPresent(fromStd(m_settings.line.port)))
        return;
    openPort();
    // openPort has stopped the timer and restarts it only for a port that is absent. One that is
    // listed but cannot be opened yet is therefore tried again from here, 500 ms later.
    if (m_link.isOpen())
        setStatus(
            QStringLiteral("Reconnected to %1 at %2.").arg(fromStd(m_settings.line.port), configText(m_link.config())));
    else
        m_reconnectTimer.start();
}

void SerialMonitor::releaseForProgrammer()
{
    // With no port open or awaited the flag stays false, so resumeAfterProgrammer will not open a
    // port the user had left closed.
    if (!m_link.isOpen() && !m_reconnectTimer.isActive())
        return;
    // Set before the close, so that a vanished signal during it cannot start the reconnect timer.
    // m_wantOpen is left as it was.
    m_releasedForProgrammer = true;
    m_reconnectTimer.stop();
    FlushTimer_Timer();
    m_link.close();
    setStatus(QStringLiteral("%1 is free for the programmer while it runs.").arg(fromStd(m_settings.line.port)));
}

void SerialMonitor::resumeAfterProgrammer()
{
    if (!m_releasedForProgrammer)
        return;
    // Cleared before openPort: if the port is not back yet, the reconnect timer that openPort may
    // start would stop at its first tick while this flag is set.
    m_releasedForProgrammer = false;
    openPort();
}

// `source` must not be null, as its name is asked for here. It is held by a QPointer and not
// owned, so it may be deleted at any time; its destroyed signal then ends the attachment just as
// finished does.
void SerialMonitor::attachSource(ByteSource* source)
{
    if (m_source)
        m_source->disconnect(this);
    // Only the first source records whether a port was in use. When a second one replaces it the
    // port is already closed, and asking again would lose the fact that it must be reopened.
    if (!m_source) {
        m_portBeforeSource = m_link.isOpen() || m_reconnectTimer.isActive();
        m_reconnectTimer.stop();
        FlushTimer_Timer();
        m_link.close();
    }
    m_source = source;
    const QString name = source->sourceName();
    // While it is attached its bytes are the only ones shown: the port cannot be opened beside it.
    cbPort->setEditText(name);
    // The box now shows the source's name while m_settings.line.port still holds the user's port,
    // which source_Finished puts back.
    cbPort->setEnabled(false);
    cmdConnect->setEnabled(false);
    connect(source, &ByteSource::received, this, &SerialMonitor::link_Received);
    connect(source, &ByteSource::finished, this, &SerialMonitor::source_Finished);
    connect(source, &QObject::destroyed, this, &SerialMonitor::source_Finished);
    m_flushTimer.start();
    setStatus(QStringLiteral("Connected to %1.").arg(name));
}

void SerialMonitor::source_Finished()
{
    // When this runs because the source was destroyed, the QPointer is already null and the name
    // can no longer be asked for, so a fixed one stands in.
    const QString name = m_source ? m_source->sourceName() : QStringLiteral("Simulator");
    // Without this, the later deletion of a source that has finished would run this handler a
    // second time.
    if (m_source)
        m_source->disconnect(this);
    m_source = nullptr;
    FlushTimer_Timer();
    setStatus(QStringLiteral("%1 ended.").arg(name));
    // Must come before openPort, which takes the port from this box and would otherwise try to
    // open the source's name.
    cbPort->setEditText(fromStd(m_settings.line.port));
    cbPort->setEnabled(true);
    cmdConnect->setEnabled(true);
    if (m_portBeforeSource) {
        m_portBeforeSource = false;
        openPort();
    }
}

void SerialMonitor::storePlacement()
{
    MonitorPlacement place;
    place.open = isVisible();
    // A window that was never shown has no position worth keeping, so the four values are left
    // unset.
    if (m_settingsRead) {
        const QRect frame = geometry();
        place.left = frame.x();
        place.top = frame.y();
        place.width = frame.width();
        place.height = frame.height();
    }
    settings::writeAll(placementWrites(place));
}

// The status is cleared after closePort because that writes "Disconnected from ..." into it.
void SerialMonitor::closeEvent(QCloseEvent* event)
{
    closePort();
    setStatus({});
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        // Hidden before the placement is stored, because storePlacement records isVisible():
        // closing the window stores it as not open, while a call with the window still showing
        // stores it as open.
        hide();
        storePlacement();
    }
}

} // namespace serial
