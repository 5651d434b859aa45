#include "app/logic/RecentFiles.h"

namespace app {

std::string recentPath(const std::string& caption)
{
    return caption.size() > 3 ? caption.substr(3) : std::string();
}

RecentEntries afterOpen(RecentEntries entries, const std::string& path)
{
    for (std::size_t k = entries.size() - 1; k >= 1; --k) {
        const RecentEntry& above = entries[k - 1];
        if (!above.visible)
            continue;
        // The blank and the path of the entry above, under this entry's number.
        const std::string rest = above.caption.size() > 2 ? above.caption.substr(2) : std::string();
        entries[k] = {"&" + std::to_string(k + 1) + rest, true};
    }
    entries[0] = {"&1 " + path, true};
    return entries;
}

} // namespace app
