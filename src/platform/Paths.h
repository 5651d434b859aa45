#pragma once
// Path forms the compile script needs.

#include <optional>
#include <string>

namespace platform {

// The short form of an existing file or folder path: the system's 8.3 name on Windows, the
// absolute path on other systems (which have no short names). Nothing when the path does not
// exist or the system cannot give the form.
std::optional<std::string> shortPathName(const std::string& path);

// A folder where the program may write its compile script and result when its own folder is not
// writable (an installed program): the per-user data folder, created when missing.
std::string userDataDirectory();

} // namespace platform
