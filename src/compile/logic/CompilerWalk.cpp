#include "compile/logic/CompilerWalk.h"

#include "compile/logic/AsciiCase.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace build {

bool isCompilerName(const std::string& name)
{
    constexpr std::array<std::string_view, 3> names{"PBC.EXE", "PBP.EXE", "PBPW.EXE"};
    // Called for every file of a drive: compared in place, without a capitalised copy.
    const auto sameIgnoringCase = [&name](std::string_view upper) {
        return name.size() == upper.size() &&
               std::equal(upper.begin(), upper.end(), name.begin(), [](char u, char c) { return u == asciiUpper(c); });
    };
    return std::any_of(names.begin(), names.end(), sameIgnoringCase);
}

CompilerWalk::CompilerWalk(const std::string& root, FolderLister lister, WalkStyle style)
    : m_lister(std::move(lister)), m_style(style)
{
    enter(root);
}

void CompilerWalk::enter(const std::string& path)
{
    std::string folder = path;
    if (folder.empty() || folder.back() != m_style.separator)
        folder += m_style.separator;
    if (auto entries = m_lister(folder))
        m_folders.push_back({folder, std::move(*entries), 0});
}

std::optional<CompilerWalk::Step> CompilerWalk::step()
{
    while (!m_folders.empty() && m_folders.back().next == m_folders.back().entries.size())
        m_folders.pop_back();
    if (m_folders.empty())
        return std::nullopt;
    Folder& folder = m_folders.back();
    // Each entry is visited once: it is taken out of its folder, not copied.
    const WalkEntry entry = std::move(folder.entries[folder.next++]);
    Step result;
    if (!entry.isFolder) {
        if (isCompilerName(entry.name)) {
            const std::string found = folder.path + entry.name;
            result.found = m_style.upperCaseFinds ? asciiUpper(found) : found;
        }
        return result;
    }
    result.progress = "Searching: " + folder.path;
    if (!entry.isLink && !entry.otherVolume)
        enter(folder.path + entry.name); // `folder` may move here; it is not used after
    return result;
}

} // namespace build
