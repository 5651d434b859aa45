#pragma once
// The path helpers of the compile run that report to the user: GetShortName and KillFile.

#include <string>

namespace components {
class Prompter;
}

namespace build {

// The short form of an existing path (Windows: its 8.3 name; elsewhere: the absolute path). When
// there is none, a critical message names the path and the support number, and the text is empty.
std::string GetShortName(components::Prompter& prompter, const std::string& path);

// Deletes a file. A missing file is no failure; any other failure shows the system's description
// in a plain message box, and the caller carries on.
void KillFile(components::Prompter& prompter, const std::string& path);

} // namespace build
