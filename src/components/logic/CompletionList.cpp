/*
 * Filters a joined list by a typed start, cutting it at the separators and joining the matches
 * again.
 */
#include "components/logic/CompletionList.h"

#include <algorithm>

namespace components {

namespace {

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool startsWith(std::string_view entry, std::string_view typed)
{
    return entry.size() >= typed.size() &&
           std::equal(typed.begin(), typed.end(), entry.begin(), [](char a, char b) { return upper(a) == upper(b); });
}

} // namespace

std::string completionsStartingWith(std::string_view list, char separator, std::string_view typed)
{
    if (typed.empty())
        return std::string(list);
    std::string shown;
    std::size_t pos = 0;
    while (pos <= list.size()) {
        // After the last separator find gives npos, which becomes the list's size: the final entry
        // is still read, and pos then passes the end and stops the loop. Empty entries are
        // dropped.
        const std::size_t end = std::min(list.find(separator, pos), list.size());
        const std::string_view entry = list.substr(pos, end - pos);
        if (!entry.empty() && startsWith(entry, typed)) {
            if (!shown.empty())
                shown += separator;
            shown += entry;
        }
        pos = end + 1;
    }
    return shown;
}

} // namespace components
