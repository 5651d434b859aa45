#pragma once
// What starts the configured device programmer: its path and expanded option template made into a
// request for the launcher, checked before anything starts. Without Qt, so that the Windows build
// runs it under test.

#include "platform/Process.h"

#include <functional>
#include <string>

namespace build {

// GetShortName as the compile run has it: the short form of an existing path, or empty text after
// it has shown its own message.
using ShortNameFn = std::function<std::string(const std::string& path)>;

// Why the programmer cannot be started, as the message box says it.
struct LaunchFailure {
    std::string message;
};

// The request for programmer `type` (0 to 3) with the template's placeholders filled in for the
// document, its hex file and the device. Throws LaunchFailure when the programmer's folder or the
// program itself is missing.
platform::ProcessRequest programmerRequest(const ShortNameFn& getShortName, const std::string& documentPath,
                                           const std::string& deviceName, int type);

} // namespace build
