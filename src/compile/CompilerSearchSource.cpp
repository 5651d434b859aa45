/*
 * Adapts the platform's drive and folder listing to the types the compiler walk takes.
 */
#include "compile/CompilerSearchSource.h"

#include "platform/Disks.h"
#include "platform/Platform.h"

namespace build {
namespace {

std::optional<std::vector<WalkEntry>> systemFolder(const std::string& folder)
{
    auto entries = platform::listFolder(folder);
    // A failed listing stays nullopt, distinct from an empty folder's empty vector.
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
    const WalkStyle style{platform::pathSeparator, platform::namesIgnoreCase};
    // The functions are stored, not called, so no disk is read here.
    return {platform::driveList, systemFolder, style};
}

} // namespace build
