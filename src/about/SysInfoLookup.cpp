/*
 * Connects the registry search to the machine's real registry and file system, and starts the
 * program it yields through the launcher the caller supplies.
 */
#include "about/SysInfoLookup.h"

#include "about/logic/SysInfo.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Registry.h"

#include <filesystem>
#include <system_error>

namespace about {

std::optional<std::string> registeredSysInfoProgram()
{
    return registeredSysInfo(platform::machineRegistryValue, [](const std::string& path) {
        // The error code overload makes a failed check count as no file instead of throwing.
        std::error_code ec;
        return std::filesystem::is_regular_file(platform::fileSystemPath(path), ec);
    });
}

bool startSysInfo(const std::optional<std::string>& program, platform::ProcessLauncher& launcher)
{
    if (!program)
        return false;
    platform::ProcessRequest request;
    request.program = *program;
    return launcher.start(request, platform::StartMode::Normal).process != nullptr;
}

} // namespace about
