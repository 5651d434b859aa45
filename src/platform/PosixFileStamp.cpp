/*
 * Turns the result of stat into a stamp of a file's identity, size and modification time.
 */
#include "platform/FileStamp.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> fileStamp(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.volume = std::uint64_t(st.st_dev);
    stamp.file = std::uint64_t(st.st_ino);
    stamp.size = std::uint64_t(st.st_size);
    // In nanoseconds: 5 s and 20 ns give 5000000020.
    stamp.modified = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

} // namespace platform
