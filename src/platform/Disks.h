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

#ifndef _WIN32
// The mount points named by a mounts table in the form of /proc/self/mounts (octal escapes such as
// "\040" for a blank decoded), in table order, without pseudo file systems and without repeats.
std::vector<std::string> mountPoints(const std::string& mountsTable);
#endif

struct FolderEntry {
    std::string name;         // the entry's own name, in its real letter case
    bool isFolder = false;    // a folder (a symbolic link to one counts as a link, not a folder)
    bool isLink = false;      // a symbolic link or junction: the walk does not follow it
    bool otherVolume = false; // a folder on which another file system is mounted: not this drive's
};

// The entries of a folder, without "." and ".."; nothing when it cannot be read.
std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder);

// Only the names of a folder's entries, without "." and ".."; none when it cannot be read. Nothing
// else is asked of an entry, so a folder costs one listing and no look-up per name.
std::vector<std::string> folderNames(const std::string& folder);

} // namespace platform
