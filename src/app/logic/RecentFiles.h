#pragma once
// The four recent-file entries of the File menu. An entry's caption is its whole state: "&", the
// entry's number, a blank and the file's path ("&1 C:\blink.pbp"); an entry not in use is hidden.

#include <array>
#include <string>

namespace app {

struct RecentEntry {
    std::string caption;
    bool visible = false;
};

using RecentEntries = std::array<RecentEntry, 4>; // entry 1, the newest, first

// The path an entry opens: its caption from the fourth character on.
std::string recentPath(const std::string& caption);

// The entries after `path` was opened: each visible entry moves down by one under its new number,
// the fourth falls off, and the path becomes entry 1. The entries are not searched for the path,
// so one path may stand in two entries.
RecentEntries afterOpen(RecentEntries entries, const std::string& path);

} // namespace app
