/*
 * Runs winepath twice in the background, first for Windows names and then for short names, feeding
 * the first run's answers to the second. Every way a run can finish, be it success, failed start,
 * bad exit status or timeout, leads to stepDone, which cleans up and either starts the second run
 * or emits the result. Both runs share the process, timer and output file, so they go strictly one
 * after the other.
 */
#include "compile/WineNameLookup.h"

#include "compile/ProcessEndWatch.h"
#include "compile/WineRun.h"
#include "platform/Files.h"

#include <cstring>
#include <filesystem>

namespace build {

WineNameLookup::WineNameLookup(platform::ProcessLauncher& launcher, std::string wine, std::string folder,
                               QObject* parent, const std::string& fileName)
    : QObject(parent), m_launcher(launcher), m_wine(std::move(wine)), m_outputPath(std::move(folder) + "/" + fileName)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &WineNameLookup::WinePathTimer_Timer);
}

WineNameLookup::~WineNameLookup()
{
    m_endWatch.reset();
    if (m_process)
        m_process->end();
}

QString WineNameLookup::progressText(const char* form)
{
    return std::strcmp(form, "-w") == 0
               ? QStringLiteral("Asking Wine for the Windows names of the files (winepath -w)...")
               : QStringLiteral("Asking Wine for the short names of the files (winepath -s)...");
}

void WineNameLookup::start(const std::vector<std::string>& paths)
{
    // Drops marks left by an earlier startWindowsNames, which would otherwise blank some of these
    // paths before the short-name run.
    m_shortOf.clear();
    run("-w", paths);
}

void WineNameLookup::startWindowsNames(const std::vector<std::string>& paths, const std::vector<bool>& shortOf)
{
    m_shortOf = shortOf;
    run("-w", paths);
}

void WineNameLookup::run(const char* form, const std::vector<std::string>& paths)
{
    m_form = form;
    m_pathCount = paths.size();
    const WinePathQuery query = winePathQuery(form, paths);
    m_asked = query.asked;
    m_arguments = query.arguments;
    // With nothing to ask in either form, finished is emitted before the start call returns, so
    // receivers must be connected beforehand.
    if (m_asked.empty()) {
        stepDone(std::nullopt);
        return;
    }
    platform::ProcessRequest request;
    request.program = m_wine;
    request.arguments = query.arguments;
    request.outputPath = m_outputPath;
    platform::StartResult started = m_launcher.start(request, platform::StartMode::Hidden);
    if (!started.process) {
        stepDone(std::nullopt);
        return;
    }
    m_process = std::move(started.process);
    // Counted afresh for each run, so a slow first run takes no time from the second.
    m_ticks = 0;
    m_timer.start();
    emit progress(progressText(form));
    m_endWatch.reset(new ProcessEndWatch(*m_process));
    connect(m_endWatch.get(), &ProcessEndWatch::ended, this, &WineNameLookup::runEnded);
}

void WineNameLookup::runEnded()
{
    // The end watch and the timer can both report the same end; the process is gone after the
    // first, so the second does nothing.
    if (!m_process || !m_process->hasEnded())
        return;
    const std::optional<int> status = m_process->exitStatus();
    std::optional<std::string> output;
    if (status == 0) {
        platform::FileResult file = platform::readRegularFile(m_outputPath);
        if (file.fault == platform::FileFault::None)
            output = std::move(file.bytes);
    }
    stepDone(output);
}

void WineNameLookup::WinePathTimer_Timer()
{
    if (!m_process)
        return;
    if (m_process->hasEnded()) {
        runEnded();
        return;
    }
    if (++m_ticks >= WinePathSeconds)
        stepDone(std::nullopt);
}

void WineNameLookup::stepDone(const std::optional<std::string>& output)
{
    m_timer.stop();
    m_endWatch.reset();
    if (m_process) {
        m_process->end(); // a run given up on
        m_process.reset();
    }
    // Both runs write to this path, so the first answer is removed before it could be read as the
    // second's.
    std::error_code ec;
    std::filesystem::remove(platform::fileSystemPath(m_outputPath), ec);
    std::vector<std::string> forms = winePathForms({m_arguments, m_asked}, m_pathCount, output);
    if (std::strcmp(m_form, "-w") == 0) {
        m_windowsNames = forms;
        // Blanked entries are not asked about again but keep their index: marks {true, false} turn
        // {A, B} into {A, ""}, while m_windowsNames still holds both.
        for (std::size_t i = 0; i < forms.size() && !m_shortOf.empty(); ++i)
            if (i >= m_shortOf.size() || !m_shortOf[i])
                forms[i].clear();
        run("-s", forms);
    } else {
        emit finished(forms);
    }
}

} // namespace build
