/*
 * Lists the mounted file systems and reads folders. The drive list comes from the kernel's mount
 * table, which is filtered by file system type, decoded and freed of duplicates. Both folder
 * readers leave out "." and "..", but one also reports types, links and volume borders and tells a
 * failure apart from an empty folder, while the other gives bare names.
 */
#include "platform/Disks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>

namespace platform {
namespace {

// Kernel interfaces and memory-only file systems: no installed program lives on them.
constexpr std::string_view PseudoFileSystems[] = {
    "proc",       "sysfs",      "devtmpfs",    "devpts",          "tmpfs",      "ramfs",    "cgroup",
    "cgroup2",    "securityfs", "pstore",      "debugfs",         "tracefs",    "mqueue",   "hugetlbfs",
    "configfs",   "fusectl",    "binfmt_misc", "autofs",          "bpf",        "efivarfs", "nsfs",
    "rpc_pipefs", "selinuxfs",  "nfsd",        "fuse.gvfsd-fuse", "fuse.portal"};

// The mount table writes a space and a few other characters as a backslash and three octal digits:
// in "/media/My\040Disk" the digits give 0*64 + 4*8 + 0 = 32, a space. Any other backslash is kept
// as it stands.
std::string unescaped(const std::string& field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2]) &&
            isOctal(field[i + 3])) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

} // namespace

std::vector<std::string> mountPoints(const std::string& mountsTable)
{
    std::vector<std::string> points;
    std::istringstream lines(mountsTable);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        if (!(fields >> device >> mountPoint >> type))
            continue;
        if (std::find(std::begin(PseudoFileSystems), std::end(PseudoFileSystems), type) != std::end(PseudoFileSystems))
            continue;
        std::string point = unescaped(mountPoint);
        // Compared after decoding, so a folder that is mounted over several times is listed once,
        // at its first place.
        if (std::find(points.begin(), points.end(), point) == points.end())
            points.push_back(std::move(point));
    }
    return points;
}

std::vector<std::string> driveList()
{
    std::ifstream file("/proc/self/mounts");
    std::ostringstream table;
    table << file.rdbuf();
    std::vector<std::string> points = mountPoints(table.str());
    // A table that cannot be read arrives here as empty text too, so the caller gets at least the
    // root.
    if (points.empty())
        points.push_back("/");
    return points;
}

std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    struct stat own {};
    // No value means that the folder could not be opened or examined; an empty list means that it
    // has no entries.
    if (!dir || ::fstat(::dirfd(dir.get()), &own) != 0)
        return std::nullopt;
    std::vector<FolderEntry> entries;
    while (const dirent* item = ::readdir(dir.get())) {
        const char* name = item->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        FolderEntry entry{name, item->d_type == DT_DIR, item->d_type == DT_LNK, false};
        // The entry's type comes with its name on most file systems; only a folder needs a look of
        // its own, for the file system it is on, and an entry of unknown type for what it is.
        if (item->d_type == DT_DIR || item->d_type == DT_UNKNOWN) {
            struct stat info {};
            // Without following links, a link to a folder stays a link. An entry that vanished
            // since readdir gave its name is left out.
            if (::fstatat(::dirfd(dir.get()), name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            entry.isFolder = S_ISDIR(info.st_mode);
            entry.isLink = S_ISLNK(info.st_mode);
            // A folder on another device than the one it is listed in is a mount point.
            entry.otherVolume = entry.isFolder && info.st_dev != own.st_dev;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A folder that cannot be opened gives the same empty list as an empty one.
std::vector<std::string> folderNames(const std::string& folder)
{
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return names;
    while (const dirent* item = ::readdir(dir.get())) {
        const std::string_view name = item->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    return names;
}

} // namespace platform
