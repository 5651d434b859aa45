/*
 * Turns the stored programmer type into a process request and hands it to the launcher. A type
 * that is no number, a request that cannot be built and a start that fails all end in showFailure,
 * which shows the message first and opens the options dialog after it.
 */
#include "build/ProgrammerLaunch.h"

#include "build/BuildHost.h"
#include "build/ProgrammerRequest.h"
#include "build/frmProgrammer.h"
#include "build/logic/Settings.h"
#include "components/Prompter.h"
#include "platform/Process.h"

#include <QString>

namespace build {
namespace {

void showFailure(BuildHost& host, const std::string& message)
{
    host.prompter().message(QString::fromStdString(message), components::AppTitle,
                            components::Buttons::OK, components::Icon::Critical);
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
    // A number outside 0 to 3, such as 4, ends here without a message, so programmerRequest gets
    // only types it covers.
    if (*type < 0 || *type >= settings::ProgrammerTypeCount)
        return;
    try {
        const platform::ProcessRequest request =
            programmerRequest(launch.getShortName, documentPath, deviceName, static_cast<int>(*type));
        const platform::StartResult started = launch.launcher.start(request, platform::StartMode::Normal);
        // Thrown as the type programmerRequest throws, so one handler reports both kinds of
        // failure.
        if (!started.process)
            throw LaunchFailure{"Error! \r\r" + started.error};
    } catch (const LaunchFailure& failure) {
        showFailure(launch.host, failure.message);
    }
}

} // namespace build
