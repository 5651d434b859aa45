/*
 * Searches a folder tree for the compiler programs, one entry per call of step(), so the caller
 * can show progress or stop between calls. The constructor lists the root at once; after that
 * m_folders serves as a stack of open folders, each with the index of its next entry, which makes
 * the walk depth first.
 */
#include "build/logic/CompilerWalk.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace build {
namespace {

std::string upperCase(std::string text)
{
    // The unsigned char parameter matters, as toupper is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

bool isCompilerName(const std::string& name)
{
    constexpr std::array<std::string_view, 3> names{"PBC.EXE", "PBP.EXE", "PBPW.EXE"};
    const std::string upper = upperCase(name);
    return std::find(names.begin(), names.end(), upper) != names.end();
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
    // A folder the lister gives nothing for is not pushed, and the walk goes on without it.
    if (auto entries = m_lister(folder))
        m_folders.push_back({folder, std::move(*entries), 0});
}

std::optional<CompilerWalk::Step> CompilerWalk::step()
{
    // A loop, because finishing a subfolder may leave its parent at its end too. Empty folders go
    // the same way.
    while (!m_folders.empty() && m_folders.back().next == m_folders.back().entries.size())
        m_folders.pop_back();
    if (m_folders.empty())
        return std::nullopt;
    Folder& folder = m_folders.back();
    // The index moves on before any descent, so the walk resumes behind the subfolder once that is
    // popped.
    const WalkEntry entry = folder.entries[folder.next++];
    const std::string path = folder.path;
    Step result;
    if (!entry.isFolder) {
        if (isCompilerName(entry.name)) {
            const std::string found = path + entry.name;
            result.found = m_style.upperCaseFinds ? upperCase(found) : found;
        }
        // An empty Step means only that this file is no compiler; the end of the walk is nullopt.
        return result;
    }
    result.progress = "Searching: " + path;
    // Links are not followed, so a link back to a parent folder cannot make the walk endless.
    if (!entry.isLink && !entry.otherVolume)
        enter(path + entry.name); // `folder` may move here; only copies are used below
    return result;
}

} // namespace build
