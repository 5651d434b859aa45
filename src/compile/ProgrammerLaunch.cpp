#include "compile/ProgrammerLaunch.h"

#include "compile/BuildHost.h"
#include "compile/ProgrammerRequest.h"
#include "compile/ShortName.h"
#include "compile/WineRun.h"
#include "compile/frmProgrammer.h"
#include "compile/logic/Settings.h"
#include "components/Prompter.h"
#include "platform/Process.h"

#include <QString>

namespace build {
namespace {

void showFailure(BuildHost& host, const std::string& message)
{
    host.prompter().message(QString::fromStdString(message), components::AppTitle, components::Buttons::OK,
                            components::Icon::Critical);
    showProgrammerOptions(host);
}

} // namespace

void GoProgram(const ProgrammerLaunch& launch, const std::string& documentPath, const std::string& deviceName)
{
    const std::optional<long long> type = settings::toInteger(settings::programmerType());
    if (!type) {
        showFailure(launch.host, "Error! \r\rType mismatch");
        return;
    }
    if (*type < 0 || *type >= settings::ProgrammerTypeCount)
        return;
    const std::string path = settings::programmerPathName(static_cast<int>(*type)).value_or("");
    std::optional<std::string> wine;
    if (runsThroughWine(path)) {
        wine = WineFor(launch.host.prompter(), path);
        if (!wine)
            return;
    }
    components::Prompter& prompter = launch.host.prompter();
    const WineRoute route{wine.value_or(""),
                          [&wine](const std::string& linuxPath) { return wineWindowsPaths(*wine, {linuxPath})[0]; }};
    const ShortNameFn wineShortName = [&](const std::string& linuxPath) {
        return GetWineShortNames(prompter, *wine, {linuxPath})[0];
    };
    try {
        const platform::ProcessRequest request =
            programmerRequest(wine ? wineShortName : launch.getShortName, documentPath, deviceName,
                              static_cast<int>(*type), wine ? &route : nullptr);
        const platform::StartResult started = launch.launcher.start(request, platform::StartMode::Normal);
        if (!started.process)
            throw LaunchFailure{"Error! \r\r" + started.error};
    } catch (const LaunchFailure& failure) {
        showFailure(launch.host, failure.message);
    }
}

} // namespace build
