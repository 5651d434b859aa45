#include "compile/ProgrammerRun.h"

#include "compile/BuildHost.h"
#include "compile/logic/CompileOutput.h"
#include "compile/logic/ProgrammerPresets.h"
#include "compile/logic/Settings.h"

#include <QSocketNotifier>

namespace build {
namespace {

// What one turn of the event loop reads of a chatty programmer, so a click or a key waits no longer
// than it takes to show that much.
constexpr std::size_t ReadPerTurn = 256 * 1024;
// What is read once the programmer has ended: all it wrote is in the pipe by then (a pipe holds
// less); a child that goes on writing is not followed.
constexpr std::size_t ReadAtEnd = 1024 * 1024;
// How often the output and the end are asked for where the system gives nothing to watch.
constexpr int AskMilliseconds = 50;

} // namespace

ProgrammerRun& ProgrammerRun::follow(BuildHost& host, std::unique_ptr<platform::StartedProcess> process,
                                     std::string programPath)
{
    auto* run = new ProgrammerRun(host, std::move(process), std::move(programPath));
    host.compileSession().programmer = run;
    return *run;
}

ProgrammerRun::ProgrammerRun(BuildHost& host, std::unique_ptr<platform::StartedProcess> process,
                             std::string programPath)
    : QObject(host.dialogParent()), m_process(std::move(process)), m_program(std::move(programPath))
{
    CompilerScreen& screen = CompilerScreen::create(host.compileSession(), host.dialogParent());
    screen.setSubject(CompilerScreen::Subject::Programmer);
    screen.showText(QString());
    screen.show();
    screen.activateWindow();
    m_screen = &screen;
    screen.setEscapeAction([this] {
        if (!isRunning())
            return false;
        endByUser();
        return true;
    });
    // The window is the programmer's only face: closing it ends the programmer as Esc does.
    connect(&screen, &CompilerScreen::closing, this, [this] {
        m_screen = nullptr;
        if (m_process)
            m_process->end();
    });

    m_timer.setInterval(AskMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &ProgrammerRun::OutputTimer_Timer);
    const int descriptor = m_process->outputDescriptor();
    if (descriptor >= 0) {
        m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &ProgrammerRun::readSome);
    }
    m_endWatch.reset(new ProcessEndWatch(*m_process));
    connect(m_endWatch.get(), &ProcessEndWatch::ended, this, &ProgrammerRun::processEnded);
    if (!m_notifier || !m_endWatch->watching())
        m_timer.start();
}

ProgrammerRun::~ProgrammerRun()
{
    if (m_screen && m_screen->subject() == CompilerScreen::Subject::Programmer)
        m_screen->setEscapeAction(nullptr);
    m_endWatch.reset();
    if (m_notifier)
        m_notifier->setEnabled(false);
    // A programmer still running when the program closes is left to finish its work.
}

void ProgrammerRun::show(const std::string& text)
{
    if (m_screen && m_screen->subject() == CompilerScreen::Subject::Programmer)
        m_screen->appendText(text);
}

void ProgrammerRun::readSome()
{
    if (!m_process)
        return;
    const platform::StartedProcess::Output output = m_process->readOutput(ReadPerTurn);
    show(m_transcript.add(output.bytes));
    if (output.closed && m_notifier) {
        // Every writer has closed the pipe: nothing more comes, though the programmer may still run.
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
}

void ProgrammerRun::OutputTimer_Timer()
{
    if (!m_process)
        return;
    if (!m_notifier)
        readSome();
    if (m_process && m_process->hasEnded())
        processEnded();
}

void ProgrammerRun::endByUser()
{
    if (!m_process)
        return;
    show(m_transcript.note(ProgrammerEndedByUserLine));
    m_process->end();
}

void ProgrammerRun::processEnded()
{
    if (!m_process || !m_process->hasEnded())
        return;
    m_timer.stop();
    m_endWatch.reset();
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    show(m_transcript.add(m_process->readOutput(ReadAtEnd).bytes));
    m_process->stopOutput();
    const std::optional<int> status = m_process->exitStatus();
    m_process.reset();
    const std::optional<std::string> meaning = status ? programmerExitMeaning(m_program, *status) : std::nullopt;
    show(m_transcript.finish(programmerEndLine(status, meaning)));
    const bool failed = status != 0 || m_transcript.reportsFailure();
    if (m_screen && m_screen->subject() == CompilerScreen::Subject::Programmer)
        m_screen->finishOutput(afterResult(failed, settings::autoCloseCW()), settings::autoCloseSeconds());
    emit ended(status);
    deleteLater();
}

} // namespace build
