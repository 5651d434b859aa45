#include "build/CompileRunner.h"

#include "about/logic/AboutState.h"
#include "build/CompileSteps.h"
#include "build/logic/Settings.h"
#include "components/NativePath.h"
#include "components/Prompter.h"
#include "settings/Store.h"

namespace build {

CompileRunner::CompileRunner(platform::ProcessLauncher& launcher, components::Prompter& prompter, QObject* parent)
    : QObject(parent), m_launcher(launcher), m_prompter(prompter)
{
    m_checkFile.setInterval(1000);
    connect(&m_checkFile, &QTimer::timeout, this, &CompileRunner::CheckFile_Timer);
    // A look at the process costs a system call; looking often shows the result soon after the
    // compiler ends, where a longer interval would add half of itself to every compile.
    m_processPoll.setInterval(4);
    connect(&m_processPoll, &QTimer::timeout, this, &CompileRunner::pollProcess);
}

std::optional<std::string> CompileRunner::launch(const platform::ProcessRequest& request, platform::StartMode mode)
{
    m_process.reset();
    platform::StartResult started = m_launcher.start(request, mode);
    if (!started.process)
        return started.error.empty() ? std::string("The program could not be started") : started.error;
    m_process = std::move(started.process);
    return std::nullopt;
}

void CompileRunner::watch(const QString& resultPath)
{
    m_resultPath = resultPath;
    m_ticks = 0;
    m_checkFile.start();
    if (m_process)
        m_processPoll.start();
}

bool CompileRunner::takeResult()
{
    if (m_process && !m_process->hasEnded())
        return false;
    const std::optional<CompileOutcome> outcome = readCompileOutcome(components::nativePath(m_resultPath));
    if (!outcome)
        return false;
    m_process.reset();
    m_checkFile.stop();
    m_processPoll.stop();
    if (outcome->version)
        about::PBPVersion = *outcome->version;
    const AfterResult after = afterResult(outcome->error, settings::autoCloseCW());
    const int seconds = static_cast<int>(settings::leadingNumber(settings::autoCloseCWTime()));
    emit resultReady(QByteArray::fromStdString(outcome->output), m_resultPath, after, seconds);
    return true;
}

void CompileRunner::CheckFile_Timer()
{
    const bool there = takeResult();
    emit polled();
    if (there)
        return;
    if (++m_ticks >= TimeoutTicks) {
        m_checkFile.stop();
        m_processPoll.stop();
        // A compile given up on could still write its .hex later, over the next compile's.
        if (m_process)
            m_process->end();
        m_prompter.message(QStringLiteral("Compile Timeout..."), components::AppTitle,
                           components::Buttons::OK, components::Icon::Information);
    }
}

void CompileRunner::pollProcess()
{
    if (!m_process || !m_process->hasEnded())
        return;
    m_processPoll.stop();
    // Not a tick: a script that ended without a result is left to the ticks and their time-out.
    if (takeResult())
        emit polled();
}

} // namespace build
