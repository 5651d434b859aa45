#pragma once
// What the compiler search walks: the drives (on Windows) or mounted file systems (elsewhere), and
// the entries of one folder at a time.

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Windows: the drive roots ("C:\\", "D:\\" ...); elsewhere the mount points of the mounted file
// systems ("/", "/home", "/media/usb" ...), without the kernel's pseudo file systems.
std::vector<std::string> driveList();

struct FolderEntry {
    std::string name;       // the entry's own name, in its real letter case
    bool isFolder = false;  // a folder (a symbolic link to one counts as a link, not a folder)
    bool isLink = false;    // a symbolic link or junction: the walk does not follow it
};

// The entries of a folder, without "." and ".."; nothing when it cannot be read.
std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder);

} // namespace platform
