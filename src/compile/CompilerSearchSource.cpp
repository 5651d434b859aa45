#include "compile/CompilerSearchSource.h"

#include "platform/Disks.h"

namespace build {
namespace {

std::optional<std::vector<WalkEntry>> systemFolder(const std::string& folder)
{
    auto entries = platform::listFolder(folder);
    if (!entries)
        return std::nullopt;
    std::vector<WalkEntry> walked;
    walked.reserve(entries->size());
    for (platform::FolderEntry& e : *entries)
        walked.push_back({std::move(e.name), e.isFolder, e.isLink, e.otherVolume});
    return walked;
}

} // namespace

CompilerSearchSource systemSearchSource()
{
#ifdef _WIN32
    const WalkStyle style{'\\', true};
#else
    const WalkStyle style{'/', false};
#endif
    return {platform::driveList, systemFolder, style};
}

} // namespace build
