#include "compile/CompileRunner.h"

#include "compile/CompileSteps.h"
#include "compile/ProcessEndWatch.h"
#include "compile/logic/Settings.h"
#include "components/NativePath.h"
#include "settings/Store.h"

namespace build {
namespace {

// What the output window shows for a script that ended and left no result file. The end marker
// gives the compiler's own exit status; without one, only the script's is known.
std::string noResultText(const std::string& compiler, const std::optional<int>& status, bool compilerStatus,
                         const std::string& result)
{
    if (compilerStatus && status)
        return "ERROR: " + compiler + " ended with exit status " + std::to_string(*status) + " and left no output in " +
               result + "\n";
    return "ERROR: " + compiler + " left no output in " + result + "; the compile script ended" +
           (status ? " with exit status " + std::to_string(*status) : std::string()) + "\n";
}

} // namespace

CompileRunner::CompileRunner(platform::ProcessLauncher& launcher, workspace::Workspace& workspace, QObject* parent)
    : QObject(parent), m_launcher(launcher), m_workspace(workspace)
{
    m_checkFile.setInterval(1000);
    connect(&m_checkFile, &QTimer::timeout, this, &CompileRunner::CheckFile_Timer);
}

CompileRunner::~CompileRunner() = default;

bool CompileRunner::anyWatching(const CompileSession& session)
{
    for (const QPointer<CompileRunner>& runner : session.runners)
        if (runner && (runner->isWatching() || runner->isPreparing()))
            return true;
    return false;
}

void CompileRunner::setDocument(QObject* document)
{
    m_document = document;
    if (!document)
        return;
    connect(document, &QObject::destroyed, this, [this] {
        m_documentClosed = true;
        if (!isWatching() && !m_preparing)
            deleteLater();
    });
}

void CompileRunner::finishPreparing()
{
    m_preparing = false;
    if (!isWatching())
        sendEnd(CompileEnd::How::NotStarted);
    if (m_documentClosed && !isWatching())
        deleteLater();
}

std::optional<std::string> CompileRunner::launch(const platform::ProcessRequest& request, platform::StartMode mode)
{
    m_endWatch.reset();
    m_process.reset();
    m_processIsScript = mode != platform::StartMode::Console || request.terminal.empty();
    platform::StartResult started = m_launcher.start(request, mode);
    if (!started.process)
        return started.error.empty() ? std::string("The program could not be started") : started.error;
    m_process = std::move(started.process);
    return std::nullopt;
}

void CompileRunner::watch(const QString& resultPath, const std::optional<std::string>& endMarker,
                          const std::string& runId)
{
    m_resultPath = resultPath;
    m_endMarker = endMarker;
    m_runId = runId;
    m_ticks = 0;
    m_checkFile.start();
    if (m_process && !m_endWatch) {
        m_endWatch.reset(new ProcessEndWatch(*m_process));
        connect(m_endWatch.get(), &ProcessEndWatch::ended, this, &CompileRunner::pollProcess);
    }
}

void CompileRunner::stopWatching()
{
    m_endWatch.reset();
    m_process.reset();
    m_checkFile.stop();
    if (m_documentClosed)
        deleteLater();
}

void CompileRunner::sendEnd(CompileEnd::How how, bool errorLine, std::optional<int> exitStatus)
{
    emit ended(CompileEnd{how, errorLine, exitStatus, m_started, m_compiledDocument, m_compiledDevice});
}

bool CompileRunner::takeResult()
{
    // Asked before the marker is read: a script that writes its marker and ends in between is
    // then still seen with its marker.
    const bool scriptEnded = m_process && m_processIsScript && m_process->hasEnded();
    bool ended = scriptEnded;
    std::optional<int> status = scriptEnded ? m_process->exitStatus() : std::nullopt;
    bool compilerStatus = false;
    if (m_endMarker) {
        if (const std::optional<int> marked = readEndMarker(*m_endMarker, m_runId)) {
            ended = true;
            status = marked;
            compilerStatus = true;
        } else if (!scriptEnded) {
            return false;
        }
    } else if (m_process && !m_process->hasEnded()) {
        return false;
    }
    const std::string resultPath = components::nativePath(m_resultPath);
    std::optional<CompileOutcome> outcome = readCompileOutcome(resultPath);
    const bool noResult = !outcome;
    if (!outcome) {
        if (!ended)
            return false;
        // The script is over and nothing will come: waiting for the time-out would tell less.
        outcome = CompileOutcome{noResultText(m_compiler, status, compilerStatus, resultPath), std::nullopt, true};
    }
    stopWatching();
    if (outcome->version)
        m_workspace.PBPVersion = *outcome->version;
    const AfterResult after = afterResult(outcome->error, settings::autoCloseCW());
    const int seconds = settings::autoCloseSeconds();
    emit resultReady(QByteArray::fromStdString(outcome->output), m_resultPath, after, seconds);
    sendEnd(noResult ? CompileEnd::How::NoResult : CompileEnd::How::Result, outcome->error, status);
    return true;
}

void CompileRunner::CheckFile_Timer()
{
    const bool there = takeResult();
    emit polled();
    if (there)
        return;
    if (++m_ticks >= TimeoutTicks) {
        // A compile given up on could still write its .hex later, over the next compile's.
        if (m_process)
            m_process->end();
        stopWatching();
        emit timedOut();
        sendEnd(CompileEnd::How::TimedOut);
    }
}

void CompileRunner::pollProcess()
{
    if (!m_process || !m_process->hasEnded())
        return;
    // Not a tick: a terminal that ended before its script is left to the ticks.
    if (takeResult())
        emit polled();
}

} // namespace build
