#include "compile/ProgrammerLaunch.h"

#include "compile/BuildHost.h"
#include "compile/CompileRunner.h"
#include "compile/CompilerScreen.h"
#include "compile/GoCompile.h"
#include "compile/ProgrammerRequest.h"
#include "compile/ProgrammerRun.h"
#include "compile/ShortName.h"
#include "compile/WineNameLookup.h"
#include "compile/WineRun.h"
#include "compile/frmProgrammer.h"
#include "compile/logic/ProgrammerTemplate.h"
#include "compile/logic/Settings.h"
#include "components/Prompter.h"
#include "platform/Process.h"

#include <QString>

#include <memory>

namespace build {
namespace {

void showFailure(BuildHost& host, const std::string& message)
{
    host.prompter().message(QString::fromStdString(message), components::AppTitle, components::Buttons::OK,
                            components::Icon::Critical);
    showProgrammerOptions(host);
}

// What Wine named: the paths asked about, their Windows names and their short names.
struct WineNames {
    std::vector<std::string> paths;
    std::vector<std::string> windows;
    std::vector<std::string> shortNames;

    std::string windowsName(const std::string& path) const { return named(windows, path); }
    std::string shortName(const std::string& path) const { return named(shortNames, path); }

private:
    std::string named(const std::vector<std::string>& names, const std::string& path) const
    {
        for (std::size_t i = 0; i < paths.size() && i < names.size(); ++i)
            if (paths[i] == path)
                return names[i];
        return {};
    }
};

// The output window while Wine names the paths, captioned for the programmer.
void showProgress(BuildHost& host, const QString& text)
{
    CompilerScreen& screen = CompilerScreen::create(host.compileSession(), host.dialogParent());
    if (screen.subject() != CompilerScreen::Subject::Programmer)
        screen.setSubject(CompilerScreen::Subject::Programmer);
    screen.showText(QStringLiteral("Starting Programmer Please Wait.....\n") + text);
    screen.show();
    screen.activateWindow();
}

// The progress of a launch that did not come to show its programmer's output goes.
void closeProgress(BuildHost& host)
{
    CompilerScreen* screen = host.compileSession().screen;
    if (screen && screen->subject() == CompilerScreen::Subject::Programmer)
        screen->close();
}

// Builds the request and starts the programmer: with its own window, or watched with its output in
// the output window. `names` are Wine's for a Wine route. False when it failed (and said so).
bool startProgrammer(const ProgrammerLaunch& launch, const std::string& documentPath, const std::string& deviceName,
                     int type, const std::optional<std::string>& wine, const WineNames& names, bool showOutput)
{
    components::Prompter& prompter = launch.host.prompter();
    const WineRoute route{wine.value_or(""), [&names](const std::string& path) { return names.windowsName(path); }};
    const ShortNameFn wineShortName = [&](const std::string& path) {
        const std::string name = names.shortName(path);
        if (name.empty())
            reportPathsWithoutName(prompter, {path}, {name});
        return name;
    };
    try {
        const platform::ProcessRequest request = programmerRequest(
            wine ? wineShortName : launch.getShortName, documentPath, deviceName, type, wine ? &route : nullptr);
        platform::StartResult started =
            launch.launcher.start(request, showOutput ? platform::StartMode::Watched : platform::StartMode::Normal);
        if (!started.process)
            throw LaunchFailure{"Error! \r\r" + started.error};
        if (showOutput) {
            // The programmer as its kind is known by: the stored path, or the word that names it.
            std::string program = trimBlanks(*settings::programmerPathName(type));
            if (program.empty())
                program = wine && !request.arguments.empty() ? request.arguments.front() : request.program;
            ProgrammerRun::follow(launch.host, std::move(started.process), program);
        }
        return true;
    } catch (const LaunchFailure& failure) {
        closeProgress(launch.host);
        showFailure(launch.host, failure.message);
        return false;
    }
}

} // namespace

bool programmerBusy(const CompileSession& session)
{
    return !session.programmer.isNull();
}

void GoProgram(const ProgrammerLaunch& launch, const std::string& documentPath, const std::string& deviceName)
{
    BuildHost& host = launch.host;
    CompileSession& session = host.compileSession();
    if (programmerBusy(session)) {
        CompilerScreen* screen = session.screen;
        if (screen && screen->subject() == CompilerScreen::Subject::Programmer) {
            screen->show();
            screen->raise();
            screen->activateWindow();
        }
        return;
    }
    const std::optional<long long> type = settings::toInteger(settings::programmerType());
    if (!type) {
        showFailure(host, "Error! \r\rType mismatch");
        return;
    }
    if (*type < 0 || *type >= settings::ProgrammerTypeCount)
        return;
    const int kind = static_cast<int>(*type);
    const bool showOutput = settings::programmerShowOutput(kind);
    // The output window is the compile's until its result is in.
    if (showOutput && CompileRunner::anyWatching(session)) {
        host.prompter().message(
            QStringLiteral("A compile is running. Wait for its result before launching the programmer."),
            components::AppTitle, components::Buttons::OK, components::Icon::Information);
        return;
    }
    const std::string path = settings::programmerPathName(kind).value_or("");
    std::optional<std::string> wine;
    if (runsThroughWine(path)) {
        wine = WineFor(host.prompter(), path);
        if (!wine)
            return;
    }
    const ProgrammerWineNames wanted = wine ? programmerWineNames(documentPath, kind) : ProgrammerWineNames{};
    if (wanted.paths.empty()) {
        startProgrammer(launch, documentPath, deviceName, kind, wine, {}, showOutput);
        return;
    }
    // Wine's names can take many seconds (a new prefix): they are asked while the window goes on,
    // with the progress in the output window, and the programmer starts when they are in.
    auto* lookup = new WineNameLookup(launch.launcher, *wine, compileFolder(session), host.dialogParent(),
                                      "programmer-winepath.out");
    session.programmer = lookup;
    QObject::connect(lookup, &WineNameLookup::progress, lookup,
                     [&host](const QString& text) { showProgress(host, text); });
    QObject::connect(lookup, &WineNameLookup::finished, lookup,
                     [launch, documentPath, deviceName, kind, wine, showOutput, lookup,
                      paths = wanted.paths](const std::vector<std::string>& shortNames) {
                         CompileSession& session = launch.host.compileSession();
                         if (session.programmer == lookup)
                             session.programmer = nullptr;
                         lookup->deleteLater();
                         const WineNames names{paths, lookup->windowsNames(), shortNames};
                         if (!showOutput)
                             closeProgress(launch.host);
                         startProgrammer(launch, documentPath, deviceName, kind, wine, names, showOutput);
                     });
    lookup->startWindowsNames(wanted.paths, wanted.shortNames);
}

} // namespace build
