#pragma once
// frmSimulator: one run of a built program in gpsim and its pins panel. gpsim runs without its
// window, fed through a pipe: the set-up, then one chunk of simulated time at a time (the next is
// written only once the last has been answered), and `quit` at the end, at the time cap, at the
// output cap, at a fault or at Stop. After each chunk the panel shows every port's pins (level
// and direction), the cycle count and the simulated time; what the program sends on its USART is
// handed on through uartReceived, and sendToProgram gives bytes to its receive pin. Esc or Stop
// ends gpsim with its process group.

#include "platform/Process.h"
#include "simulate/logic/Answers.h"
#include "simulate/logic/CommandStream.h"
#include "simulate/logic/SimulatorSettings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QSocketNotifier;

namespace simulate {

class SimulateHost;

struct RunRequest {
    std::string device;  // as the device list names it
    std::string hexPath; // the program to run
    // The device's ports ("PORTA" ...) and the pins of each, as the device list gives them.
    std::vector<std::pair<std::string, int>> ports;
    RunSettings settings;
};

class frmSimulator : public QWidget {
    Q_OBJECT
public:
    frmSimulator(SimulateHost& host, platform::ProcessLauncher& launcher, QWidget* parent = nullptr);
    ~frmSimulator() override;

    // Starts a run (ending one still running). False, with the reason told through the prompter,
    // when it could not start: no model of the device, or no gpsim.
    bool startRun(const RunRequest& request);
    bool isRunning() const { return m_process != nullptr; }
    // Stop, or Esc in the window: gpsim is ended.
    void stopRun();
    // Bytes for the program's receive pin, handed to the UART before the next chunk runs.
    bool sendToProgram(const QByteArray& bytes);

    QString statusText() const;
    QString cyclesText() const;
    QString timeText() const;
    // A port's row as shown: each of its pins from the highest, its level then its direction, (i)n
    // or (o)ut ("1o 0i ...").
    QString portText(const QString& port) const;
    // The timer that looks for gpsim's end where its pipe gives no word; public so tests tick it.
    void EndTimer_Timer();

    QPushButton* cmdStop;
    QLabel* lblStatus;
    QLabel* lblCycles;
    QLabel* lblTime;

signals:
    void uartReceived(const QByteArray& bytes);
    // The run has ended, its last state shown.
    void runEnded();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void readSome();
    void take(const Answers& answers);
    void writeNextChunk();
    void writeCommands(const std::string& text);
    void quitRun(const QString& why);
    void finishRun();
    void buildPorts();
    void showPorts();
    void showCounters();

    SimulateHost& m_host;
    platform::ProcessLauncher& m_launcher;
    std::unique_ptr<platform::StartedProcess> m_process;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_endTimer;
    QElapsedTimer m_chunkClock;
    AnswerReader m_reader;
    RunRequest m_request;
    std::vector<PortRegisters> m_ports;
    std::vector<int> m_portPins;
    bool m_uart = false;
    std::uint64_t m_limitCycles = 0;
    std::uint64_t m_chunkCycles = 0;
    std::uint64_t m_cycles = 0;
    int m_chunk = 0;
    bool m_quitting = false;
    bool m_outputClosed = false; // gpsim's output pipe has closed
    std::size_t m_outputBytes = 0;
    std::string m_toProgram; // typed bytes not yet handed to the UART
    std::string m_unwritten; // commands the pipe has not taken yet
    std::map<std::string, unsigned> m_registers;
    QString m_ending; // why the run ended, once it has
    std::vector<std::string> m_faults;
    QGridLayout* m_portGrid = nullptr;
    std::vector<std::pair<QString, std::vector<QLabel*>>> m_portCells;
};

} // namespace simulate
