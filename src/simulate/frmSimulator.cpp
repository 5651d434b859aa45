/*
 * Drives one gpsim process and shows its state. startRun checks the request, starts the process,
 * resets the run's state and writes the set-up and the first chunk. From then on output arrives in
 * readSome, is parsed by the reader and goes to take, which updates the registers and cycles and,
 * once the current chunk is answered, either writes the next one or quits. The end timer notices
 * that the process has ended, and finishRun then releases it, shows the last state and emits
 * runEnded. A non-null m_process is what marks a run as active.
 */
#include "simulate/frmSimulator.h"

#include "components/Prompter.h"
#include "platform/Platform.h"
#include "simulate/SimulateHost.h"
#include "simulate/logic/ProcessorMap.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSocketNotifier>
#include <QVBoxLayout>

#include <algorithm>

namespace simulate {
namespace {

const QString Title = QStringLiteral("Simulate");
// What one turn of the event loop reads of gpsim's answers.
constexpr std::size_t ReadPerTurn = 256 * 1024;
// gpsim's output beyond this ends the run: a program that floods its UART is not followed further.
constexpr std::size_t OutputCap = 8 * 1024 * 1024;
// The wall time a chunk should take, so the panel is refreshed well over five times a second.
constexpr double ChunkMilliseconds = 40;
// How often gpsim's end is looked for once it has been told to quit.
constexpr int EndMilliseconds = 20;

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// Six significant digits without trailing zeros: 0.005 stays 0.005, while 1234567 becomes
// 1.23457e+06.
QString secondsText(double seconds)
{
    return QString::number(seconds, 'g', 6);
}

} // namespace

// Qt::Window makes this a window of its own even when it has a parent.
frmSimulator::frmSimulator(SimulateHost& host, platform::ProcessLauncher& launcher, QWidget* parent)
    : QWidget(parent, Qt::Window), m_host(host), m_launcher(launcher)
{
    setWindowTitle(QStringLiteral("Simulator"));
    auto* layout = new QVBoxLayout(this);
    lblStatus = new QLabel(this);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblStatus->setWordWrap(true);
    layout->addWidget(lblStatus);
    auto* counters = new QHBoxLayout;
    lblCycles = new QLabel(this);
    lblTime = new QLabel(this);
    cmdStop = new QPushButton(QStringLiteral("&Stop"), this);
    counters->addWidget(lblCycles);
    counters->addWidget(lblTime);
    counters->addStretch();
    counters->addWidget(cmdStop);
    layout->addLayout(counters);
    m_portGrid = new QGridLayout;
    layout->addLayout(m_portGrid);
    layout->addStretch();
    cmdStop->setEnabled(false);
    connect(cmdStop, &QPushButton::clicked, this, &frmSimulator::stopRun);
    m_endTimer.setInterval(EndMilliseconds);
    connect(&m_endTimer, &QTimer::timeout, this, &frmSimulator::EndTimer_Timer);
}

frmSimulator::~frmSimulator()
{
    // Members are destroyed before child objects, so the notifier outlives m_process. It is
    // switched off first so that it does not go on watching a descriptor whose process is gone.
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (m_process)
        m_process->end();
}

QString frmSimulator::statusText() const
{
    return lblStatus->text();
}

QString frmSimulator::cyclesText() const
{
    return lblCycles->text();
}

QString frmSimulator::timeText() const
{
    return lblTime->text();
}

// Each cell holds level and direction on two lines; dropping the break turns them into 1o, and the
// pins are joined by blanks. An unknown port gives an empty text.
QString frmSimulator::portText(const QString& port) const
{
    for (const auto& [name, cells] : m_portCells)
        if (name == port) {
            QStringList pins;
            for (const QLabel* cell : cells)
                pins << cell->text().remove(QLatin1Char('\n'));
            return pins.join(QLatin1Char(' '));
        }
    return {};
}

bool frmSimulator::startRun(const RunRequest& request)
{
    // A run still going is ended and finished first, with its own runEnded, so it is gone even
    // when a check below refuses the new one.
    if (m_process) {
        m_process->end();
        finishRun();
    }
    const std::optional<std::string> processor = gpsimProcessor(request.device);
    if (!processor) {
        m_host.prompter().message(QStringLiteral("The simulator has no model of the %1, so a program built for it "
                                                 "cannot be simulated.")
                                      .arg(fromStd(deviceLabel(request.device))),
                                  Title, components::Buttons::OK, components::Icon::Exclamation);
        return false;
    }
    if (!loadablePath(request.hexPath)) {
        m_host.prompter().message(QStringLiteral("The simulator cannot load %1: a double quote or a line break in "
                                                 "its name would end the simulator's command. Rename the file "
                                                 "or its folder.")
                                      .arg(fromStd(request.hexPath)),
                                  Title, components::Buttons::OK, components::Icon::Exclamation);
        return false;
    }
    const bool found = platform::findProgram(request.settings.program).has_value();
    // Serves two failures: the program is not found, or it is found but does not start, in which
    // case the start error is added in brackets.
    const QString missing =
        QStringLiteral("The simulator %1 was not found. Install the Debian package gpsim (sudo apt install gpsim), "
                       "or name the simulator as Program in the [Simulator] settings.")
            .arg(fromStd(request.settings.program));
    if (!found) {
        m_host.prompter().message(missing, Title, components::Buttons::OK, components::Icon::Critical);
        return false;
    }
    platform::ProcessRequest start;
    start.program = request.settings.program;
    start.arguments = {"-i"};
    start.inputPipe = true;
    platform::StartResult started = m_launcher.start(start, platform::StartMode::Watched);
    if (!started.process) {
        m_host.prompter().message(missing + QStringLiteral(" (") + fromStd(started.error) + QStringLiteral(")"), Title,
                                  components::Buttons::OK, components::Icon::Critical);
        return false;
    }
    m_process = std::move(started.process);
    m_request = request;
    // A fresh reader and cleared state keep half-read answers, registers and faults of the
    // previous run out of this one.
    m_reader = AnswerReader();
    m_ports.clear();
    m_portPins.clear();
    for (const auto& [port, pins] : request.ports) {
        m_ports.push_back(portRegisters(port));
        // Register bits and grid columns allow for eight pins, so the count is held to 1 to 8.
        // m_portPins runs parallel to m_ports, and buildPorts relies on the shared index.
        m_portPins.push_back(std::clamp(pins, 1, 8));
    }
    m_registers.clear();
    m_faults.clear();
    m_ending.clear();
    m_toProgram.clear();
    m_unwritten.clear();
    m_quitting = false;
    m_outputClosed = false;
    m_outputBytes = 0;
    m_cycles = 0;
    m_chunk = 0;
    m_limitCycles = cyclesOf(request.settings.seconds, request.settings.frequencyHz);
    // The first chunk is 5 ms of simulated time, but at least 1000 cycles; later sizes follow from
    // the measured wall time.
    m_chunkCycles = std::max<std::uint64_t>(1000, cyclesOf(0.005, request.settings.frequencyHz));
    RunSetup setup{*processor, request.hexPath, request.settings.frequencyHz, request.settings.baud,
                   uartPins(*processor)};
    m_uart = setup.uart.has_value();
    buildPorts();
    const QString uart = m_uart ? QStringLiteral(", its USART at %1 baud").arg(request.settings.baud) : QString();
    lblStatus->setText(QStringLiteral("Running %1 as %2 at %3 MHz%4, for %5 s of simulated time.")
                           .arg(fromStd(deviceLabel(request.device)), fromStd(*processor),
                                secondsText(request.settings.frequencyHz / 1e6), uart,
                                secondsText(request.settings.seconds)));
    showCounters();
    cmdStop->setEnabled(true);
    const int descriptor = m_process->outputDescriptor();
    // Without a descriptor to watch there is no notifier, and the end timer polls the output
    // instead.
    if (descriptor >= 0) {
        m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &frmSimulator::readSome);
    }
    // Runs for the whole run, not just after quit: each tick also retries unwritten commands.
    m_endTimer.start();
    writeCommands(setupCommands(setup));
    writeNextChunk();
    return true;
}

void frmSimulator::writeCommands(const std::string& text)
{
    if (!m_process)
        return;
    // Commands are queued behind whatever the pipe has not taken yet, so their order holds. A
    // partial write leaves the rest for the next call, which the end timer makes with an empty
    // text.
    m_unwritten += text;
    const std::optional<std::size_t> written = m_process->writeInput(m_unwritten);
    if (!written) {
        // With no count returned the queue is dropped, so the timer does not keep retrying it.
        m_unwritten.clear();
        return;
    }
    m_unwritten.erase(0, *written);
}

void frmSimulator::writeNextChunk()
{
    // The last chunk is cut to the time cap: at cycle 9500 with chunks of 1000 and a cap of 10000,
    // it runs until 10000.
    const std::uint64_t until = std::min(m_limitCycles, m_cycles + m_chunkCycles);
    ++m_chunk;
    writeCommands(chunkCommands(until, m_ports, m_toProgram, m_uart, m_chunk));
    // The typed bytes went out with this chunk; clearing them keeps them from being sent twice.
    m_toProgram.clear();
    m_chunkClock.start();
}

void frmSimulator::quitRun(const QString& why)
{
    // The first reason wins: later calls change neither the ending text nor the commands.
    if (m_quitting)
        return;
    m_quitting = true;
    m_ending = why;
    writeCommands(quitCommand());
    m_process->closeInput();
}

void frmSimulator::readSome()
{
    if (!m_process)
        return;
    const platform::StartedProcess::Output output = m_process->readOutput(ReadPerTurn);
    // Counted before take, which compares the total with the cap.
    m_outputBytes += output.bytes.size();
    take(m_reader.feed(output.bytes));
    if (output.closed) {
        if (m_notifier) {
            m_notifier->setEnabled(false);
            // This may be running inside the notifier's own signal, so it is deleted later rather
            // than here.
            m_notifier->deleteLater();
            m_notifier = nullptr;
        }
        m_outputClosed = true;
        // take emits uartReceived and may run other code, so m_process is tested again.
        if (m_process && m_process->hasEnded())
            finishRun();
    }
}

void frmSimulator::take(const Answers& answers)
{
    if (!answers.uartBytes.empty())
        emit uartReceived(QByteArray::fromStdString(answers.uartBytes));
    // Values are merged into the map, so a register missing from this answer keeps its last known
    // value.
    for (const auto& [name, value] : answers.registers)
        m_registers[name] = value;
    if (answers.cycles)
        m_cycles = *answers.cycles;
    // Faults are collected even while quitting, but only the first one outside a quit decides the
    // ending. Returning here keeps any further chunk from being written.
    if (!answers.faults.empty()) {
        m_faults.insert(m_faults.end(), answers.faults.begin(), answers.faults.end());
        if (!m_quitting)
            quitRun(QStringLiteral("gpsim: ") + fromStd(answers.faults.front()));
        return;
    }
    if (!m_process || m_quitting)
        return;
    if (m_outputBytes > OutputCap) {
        quitRun(QStringLiteral("Stopped: gpsim wrote more than %1 MB.").arg(OutputCap / (1024 * 1024)));
        return;
    }
    // Output comes in arbitrary pieces. Until the end of the chunk written last has been seen, no
    // new one is sent, so at most one is outstanding.
    if (answers.chunksEnded.empty() || answers.chunksEnded.back() != m_chunk)
        return;
    showPorts();
    showCounters();
    if (m_cycles >= m_limitCycles) {
        quitRun(QStringLiteral("Stopped at the time cap of %1 s of simulated time.")
                    .arg(secondsText(m_request.settings.seconds)));
        return;
    }
    // The clock was started when the chunk was written, so this is the wall time until its answer.
    // It steers the next size towards ChunkMilliseconds.
    m_chunkCycles = nextChunkCycles(m_chunkCycles, static_cast<double>(m_chunkClock.elapsed()), ChunkMilliseconds);
    writeNextChunk();
}

void frmSimulator::EndTimer_Timer()
{
    if (!m_process)
        return;
    if (!m_unwritten.empty())
        writeCommands({});
    // Polls only where there is no notifier and the output is still open; after the pipe has
    // closed there is nothing left to read.
    if (!m_notifier && !m_outputClosed)
        readSome();
    if (m_process && m_process->hasEnded())
        finishRun();
}

void frmSimulator::stopRun()
{
    if (!m_process)
        return;
    // A reason already set by quitRun, such as the time cap, is kept.
    if (m_ending.isEmpty())
        m_ending = QStringLiteral("Stopped.");
    // Set before the process is ended, so answers still arriving start no further chunk. finishRun
    // is not called here; it follows once the end is noticed.
    m_quitting = true;
    m_process->end();
}

void frmSimulator::finishRun()
{
    if (!m_process)
        return;
    m_endTimer.stop();
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (!m_outputClosed)
        take(m_reader.feed(m_process->readOutput(ReadPerTurn).bytes));
    // Lets the reader hand over what it still holds, while the run's state is there to receive it.
    take(m_reader.finish());
    m_process->stopOutput();
    // Released before the message and the signal, so isRunning is already false for whatever they
    // set off, and a second finishRun returns at its first test.
    m_process.reset();
    if (m_ending.isEmpty())
        m_ending = QStringLiteral("gpsim ended before the run did.");
    showPorts();
    showCounters();
    lblStatus->setText(m_ending);
    cmdStop->setEnabled(false);
    if (!m_faults.empty())
        m_host.prompter().message(m_ending, Title, components::Buttons::OK, components::Icon::Critical);
    emit runEnded();
}

bool frmSimulator::sendToProgram(const QByteArray& bytes)
{
    if (!m_process || m_quitting || !m_uart)
        return false;
    // Bytes pile up here until writeNextChunk sends them along with the next chunk.
    m_toProgram += bytes.toStdString();
    return true;
}

void frmSimulator::buildPorts()
{
    // Deleting a label also takes its item out of the grid, so the loop after this one meets just
    // the port names.
    for (auto& [name, cells] : m_portCells)
        for (QLabel* cell : cells)
            delete cell;
    while (QLayoutItem* item = m_portGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_portCells.clear();
    int row = 0;
    for (const PortRegisters& port : m_ports) {
        m_portGrid->addWidget(new QLabel(fromStd(port.name), this), row, 0);
        std::vector<QLabel*> cells;
        for (int pin = m_portPins[static_cast<std::size_t>(row)] - 1; pin >= 0; --pin) {
            auto* cell = new QLabel(QStringLiteral("-\n-"), this);
            cell->setAlignment(Qt::AlignCenter);
            cell->setToolTip(QStringLiteral("R%1%2").arg(fromStd(port.name).right(1)).arg(pin));
            // Pin 7 goes to column 1 and pin 0 to column 8, so a port with five pins fills columns
            // 4 to 8 and equal pins line up between rows.
            m_portGrid->addWidget(cell, row, 8 - pin);
            cells.push_back(cell);
        }
        m_portCells.emplace_back(fromStd(port.name), cells);
        ++row;
    }
}

void frmSimulator::showPorts()
{
    for (std::size_t i = 0; i < m_ports.size() && i < m_portCells.size(); ++i) {
        const auto value = m_registers.find(m_ports[i].value);
        const auto tris = m_registers.find(m_ports[i].tris);
        std::vector<QLabel*>& cells = m_portCells[i].second;
        const int highest = static_cast<int>(cells.size()) - 1;
        for (int pin = highest; pin >= 0; --pin) {
            // A dash stands until gpsim has reported the register. After that the pin's bit is
            // shifted down: value 0x05 shows 1 for pins 0 and 2. A set tris bit means input.
            const QString level =
                value == m_registers.end() ? QStringLiteral("-") : QString::number((value->second >> pin) & 1u);
            const QString direction = tris == m_registers.end()      ? QStringLiteral("-")
                                      : ((tris->second >> pin) & 1u) ? QStringLiteral("i")
                                                                     : QStringLiteral("o");
            // Cells are stored from the highest pin down, so with eight pins, pin 7 is cell 0 and
            // pin 0 is cell 7.
            cells[static_cast<std::size_t>(highest - pin)]->setText(level + QLatin1Char('\n') + direction);
        }
    }
}

void frmSimulator::showCounters()
{
    lblCycles->setText(QStringLiteral("Cycles: %1").arg(m_cycles));
    lblTime->setText(
        QStringLiteral("Time: %1 s").arg(secondsText(secondsOf(m_cycles, m_request.settings.frequencyHz))));
}

void frmSimulator::keyPressEvent(QKeyEvent* event)
{
    // Esc is consumed only during a run; otherwise it goes on to the base class.
    if (event->key() == Qt::Key_Escape && isRunning()) {
        stopRun();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmSimulator::closeEvent(QCloseEvent* event)
{
    // Closing the window ends gpsim as well, so no run goes on behind a closed panel.
    stopRun();
    QWidget::closeEvent(event);
}

} // namespace simulate
