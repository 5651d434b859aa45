#pragma once
// The path helpers of the compile run that report to the user: GetShortName and KillFile.

#include <optional>
#include <string>
#include <vector>

namespace components {
class Prompter;
}

namespace build {

// The short form of an existing path (Windows: its 8.3 name; elsewhere: the absolute path). When
// there is none, a critical message names the path and the support number, and the text is empty.
std::string GetShortName(components::Prompter& prompter, const std::string& path);

// GetShortName for the paths of a program run through Wine: the short Windows name that Wine gives
// each one (as GetShortPathNameW gives it under Wine), in order. A path without one gets the same
// message as above, in its turn, and an empty entry.
std::vector<std::string> GetWineShortNames(components::Prompter& prompter, const std::string& wine,
                                           const std::vector<std::string>& paths);
// GetWineShortNames in halves, for a lookup the window does not wait for: the paths Wine is asked
// about, then the messages for the paths it gave no name.
std::vector<std::string> wineLookupPaths(const std::vector<std::string>& paths);
void reportPathsWithoutName(components::Prompter& prompter, const std::vector<std::string>& paths,
                            const std::vector<std::string>& names);

// The Wine program that runs the Windows program `program`; when there is none, one message names
// the package to install and nothing is returned.
std::optional<std::string> WineFor(components::Prompter& prompter, const std::string& program);

// Deletes a file. A missing file is no failure; any other failure shows the system's description
// in a plain message box, and the caller carries on.
void KillFile(components::Prompter& prompter, const std::string& path);

} // namespace build
