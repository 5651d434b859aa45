#pragma once
// GoProgram: starts the configured device programmer with its option template expanded for the
// document, its hex file and the selected device, and does not wait for it. A Windows programmer
// on another system is started through Wine once Wine has named the paths, which the window does
// not wait for either. With the type's "Show programmer output" on, the programmer's output is
// followed in the output window (ProgrammerRun).

#include "compile/ProgrammerRequest.h"

#include <string>

namespace platform {
class ProcessLauncher;
} // namespace platform

namespace build {

class BuildHost;
struct CompileSession;

struct ProgrammerLaunch {
    BuildHost& host;
    platform::ProcessLauncher& launcher;
    ShortNameFn getShortName;
};

// `documentPath` is the active document's path, `deviceName` the device as the compile takes it.
// A failure shows its message and then the Programmer Options dialog, not modal. While an earlier
// launch is still being prepared, or a programmer whose output is shown still runs, it starts
// nothing and brings that one's output window to the front.
void GoProgram(const ProgrammerLaunch& launch, const std::string& documentPath, const std::string& deviceName);

// Whether a launch is being prepared or a programmer whose output is shown runs.
bool programmerBusy(const CompileSession& session);

} // namespace build
