#pragma once
// ProgrammerRun: a programmer started with its output shown. The output window follows what the
// programmer writes, line by line as it comes (a descriptor the event loop watches; where the
// system gives none, OutputTimer_Timer asks), and when the programmer ends says with which exit
// status and what that means for its kind of programmer. A failure (a non-zero status, a line with
// ERROR or FAILED) keeps the window open; otherwise its countdown closes it as after a clean
// compile. Esc, or closing the window, ends the programmer with all it started. The programmer's
// end is its own process's end: a child that keeps the pipe open is read no further.

#include "compile/CompilerScreen.h"
#include "compile/ProcessEndWatch.h"
#include "compile/logic/ProgrammerTranscript.h"
#include "platform/Process.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;

namespace build {

class BuildHost;

class ProgrammerRun : public QObject {
    Q_OBJECT
public:
    // Shows the output window for `process` (started watched, the program at `programPath`) and
    // follows it. The run is the session's programmer until it ends, and then deletes itself.
    static ProgrammerRun& follow(BuildHost& host, std::unique_ptr<platform::StartedProcess> process,
                                 std::string programPath);
    ~ProgrammerRun() override;

    bool isRunning() const { return m_process != nullptr; }
    // The system gives nothing to watch for the output (Windows) or the end: both are asked for.
    void OutputTimer_Timer();
    // Esc while it runs: the programmer and what it started are ended, and the window says so.
    void endByUser();

signals:
    // The programmer has ended and its last line is shown.
    void ended(std::optional<int> status);

private:
    ProgrammerRun(BuildHost& host, std::unique_ptr<platform::StartedProcess> process, std::string programPath);
    void readSome();
    void processEnded();
    void show(const std::string& text);

    std::unique_ptr<platform::StartedProcess> m_process;
    ProcessEndWatchPtr m_endWatch; // goes before the process it watches
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_timer;
    QPointer<CompilerScreen> m_screen;
    ProgrammerTranscript m_transcript;
    std::string m_program;
};

} // namespace build
