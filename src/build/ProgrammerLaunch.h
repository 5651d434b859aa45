#pragma once
// GoProgram: starts the configured device programmer with its option template expanded for the
// document, its hex file and the selected device, and does not wait for it.

#include <functional>
#include <string>

namespace platform {
class ProcessLauncher;
} // namespace platform

namespace build {

class BuildHost;

// GetShortName as the compile run has it: the short form of an existing path, or empty text after
// it has shown its own message.
using ShortNameFn = std::function<std::string(const std::string& path)>;

struct ProgrammerLaunch {
    BuildHost& host;
    platform::ProcessLauncher& launcher;
    ShortNameFn getShortName;
};

// `documentPath` is the active document's path, `deviceName` the device as the compile takes it.
// A failure shows its message and then the Programmer Options dialog, not modal.
void GoProgram(const ProgrammerLaunch& launch, const std::string& documentPath, const std::string& deviceName);

} // namespace build
