#pragma once
// What tells one version of a file from another without reading it: which file a path names and
// its size and modification time. A document keeps the stamp of what it loaded or saved, so that
// a change made by another program since can be noticed before it is overwritten.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FileStamp {
    std::uint64_t volume = 0; // the device (POSIX) or the volume serial number (Windows)
    std::uint64_t file = 0;   // the inode or the file index within it
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since 1970 (POSIX), 100 ns since 1601 (Windows)

    bool operator==(const FileStamp&) const = default;
};

// The stamp of what the path names now, after following symbolic links; nothing when nothing is
// there (or it cannot be looked at).
std::optional<FileStamp> fileStamp(const std::string& path);

// One line of text for a stamp, and back; nothing for a text that is not one.
std::string stampText(const FileStamp& stamp);
std::optional<FileStamp> parseStampText(std::string_view text);

} // namespace platform
