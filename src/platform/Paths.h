#pragma once
// Path forms the compile script and the document list need.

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

// The one spelling of a document's path, whatever way it was written: absolute, without "." or
// ".." steps or doubled separators. On POSIX systems symbolic links are followed as far as the
// path exists; on Windows it is the system's full path name.
std::string normalPath(const std::string& path);

// True when the two paths name one file: on POSIX systems the same file on disk where both exist,
// else the same normal form; on Windows the same normal form, letter case ignored.
bool sameFile(const std::string& a, const std::string& b);

} // namespace platform
