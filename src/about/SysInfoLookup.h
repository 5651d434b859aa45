#pragma once
// The System Info button's program: found in the registry on Windows and started, without Qt so
// that the Windows build does both under test against a real registry.

#include <optional>
#include <string>

namespace platform {
class ProcessLauncher;
}

namespace about {

// The MSINFO program from the machine's registry, as registeredSysInfo finds it; nothing on
// systems without a registry.
std::optional<std::string> registeredSysInfoProgram();

// Starts the program with its own window; false when there is none or it does not start, and the
// About box says SysInfoUnavailable.
bool startSysInfo(const std::optional<std::string>& program, platform::ProcessLauncher& launcher);

} // namespace about
