#pragma once
// What starts the configured device programmer: its path and expanded option template made into a
// request for the launcher, checked before anything starts. Without Qt, so that the Windows build
// runs it under test.

#include "platform/Process.h"

#include <functional>
#include <string>
#include <vector>

namespace build {

// GetShortName as the compile run has it: the short form of an existing path, or empty text after
// it has shown its own message.
using ShortNameFn = std::function<std::string(const std::string& path)>;

// Why the programmer cannot be started, as the message box says it.
struct LaunchFailure {
    std::string message;
};

// How a Windows programmer is reached through Wine on another system: the Wine program that starts
// it, and the Windows form of a path for its placeholders (empty when Wine gives none).
struct WineRoute {
    std::string wine;
    std::function<std::string(const std::string& path)> windowsPath;
};

// What a Wine route must ask Wine before programmer `type`'s request is made: the Windows names of
// the document and its hex file (`paths`, in that order; none when the template has no placeholder),
// and of those the short names the template names (`shortNames`, only for a path that exists).
struct ProgrammerWineNames {
    std::vector<std::string> paths;
    std::vector<bool> shortNames;
};
ProgrammerWineNames programmerWineNames(const std::string& documentPath, int type);

// The request for programmer `type` (0 to 3) with the template's placeholders filled in for the
// document, its hex file and the device. Throws LaunchFailure when the programmer's folder or the
// program itself is missing. With a Wine route, Wine starts the programmer and the path
// placeholders hold Windows paths (`getShortName` then gives Wine's short names).
platform::ProcessRequest programmerRequest(const ShortNameFn& getShortName, const std::string& documentPath,
                                           const std::string& deviceName, int type, const WineRoute* route = nullptr);

} // namespace build
