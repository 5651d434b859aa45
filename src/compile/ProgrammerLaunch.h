#pragma once
// GoProgram: starts the configured device programmer with its option template expanded for the
// document, its hex file and the selected device, and does not wait for it.

#include "compile/ProgrammerRequest.h"

#include <string>

namespace platform {
class ProcessLauncher;
} // namespace platform

namespace build {

class BuildHost;

struct ProgrammerLaunch {
    BuildHost& host;
    platform::ProcessLauncher& launcher;
    ShortNameFn getShortName;
};

// `documentPath` is the active document's path, `deviceName` the device as the compile takes it.
// A failure shows its message and then the Programmer Options dialog, not modal.
void GoProgram(const ProgrammerLaunch& launch, const std::string& documentPath, const std::string& deviceName);

} // namespace build
