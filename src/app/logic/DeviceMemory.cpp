/*
 * Turns stored lines into a list of path and device pairs, changes that list in memory and renders
 * it back to lines; file access is left to the caller. Position in the list is age: new entries go
 * to the back, trimming takes from the front and lookup starts at the back. Parsing and
 * remembering both drop an older entry for the same path before they append, so moving a path to
 * the back also renews its age.
 */
#include "app/logic/DeviceMemory.h"

#include <algorithm>
#include <cctype>

namespace app {

namespace {

bool samePath(const std::string& a, const std::string& b, bool ignoreCase)
{
    if (!ignoreCase)
        return a == b;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool keepable(const std::string& text)
{
    // A tab parts the two fields and a line break ends an entry, so either one inside a field
    // would be read back differently.
    return !text.empty() && text.find_first_of("\t\r\n") == std::string::npos;
}

void dropPath(std::vector<RememberedDevice>& entries, const std::string& path, bool ignoreCase)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const RememberedDevice& e) { return samePath(e.path, path, ignoreCase); }),
                  entries.end());
}

} // namespace

std::vector<RememberedDevice> parseDeviceMemory(const std::string& bytes, bool ignoreCase)
{
    std::vector<RememberedDevice> entries;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab = line.find('\t');
        // An entry needs text on both sides of its first tab.
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
            continue;
        RememberedDevice entry{line.substr(tab + 1), line.substr(0, tab)};
        dropPath(entries, entry.path, ignoreCase);
        entries.push_back(std::move(entry));
    }
    // With 1003 entries the first three go.
    if (entries.size() > DeviceMemoryLimit)
        entries.erase(entries.begin(), entries.end() - std::ptrdiff_t(DeviceMemoryLimit));
    return entries;
}

std::string renderDeviceMemory(const std::vector<RememberedDevice>& entries)
{
    std::string bytes;
    for (const RememberedDevice& e : entries)
        bytes += e.device + '\t' + e.path + '\n';
    return bytes;
}

std::optional<std::string> recallDevice(const std::vector<RememberedDevice>& entries, const std::string& path,
                                        bool ignoreCase)
{
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
        if (samePath(e->path, path, ignoreCase))
            return e->device;
    return std::nullopt;
}

bool rememberDevice(std::vector<RememberedDevice>& entries, const std::string& path, const std::string& device,
                    bool ignoreCase)
{
    // Both checks come before the list is touched, so a refusal leaves the path's older entry in
    // place.
    if (!keepable(path) || !keepable(device))
        return false;
    dropPath(entries, path, ignoreCase);
    entries.push_back({path, device});
    if (entries.size() > DeviceMemoryLimit)
        entries.erase(entries.begin(), entries.end() - std::ptrdiff_t(DeviceMemoryLimit));
    return true;
}

} // namespace app
