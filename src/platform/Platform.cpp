#include "platform/Platform.h"
#include "platform/PlatformDetail.h"

#include <cctype>
#include <string_view>

namespace platform {
namespace {

std::string& programDirectoryOverride()
{
    static std::string dir;
    return dir;
}

} // namespace

void setProgramDirectoryForTesting(const std::string& dir)
{
    programDirectoryOverride() = dir;
}

std::string posixAbsolutePath(const std::string& path, const std::string& workingDirectory)
{
    if (path.empty() || path.front() == '/' || workingDirectory.empty())
        return path;
    std::string_view rest = path;
    // "./name" is the name itself; leave ".." alone, since a symlinked folder changes its meaning.
    while (rest.starts_with("./")) {
        rest.remove_prefix(2);
        while (rest.starts_with('/'))
            rest.remove_prefix(1);
    }
    std::string dir = workingDirectory;
    if (dir.back() != '/')
        dir += '/';
    return dir + std::string(rest);
}

std::string windowsAbsolutePath(const std::string& path, const std::string& workingDirectory)
{
    const bool rooted = !path.empty() && (path.front() == '\\' || path.front() == '/');
    const bool onADrive = path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    if (path.empty() || path.front() == '"' || rooted || onADrive || workingDirectory.empty())
        return path;
    std::string dir = workingDirectory;
    if (dir.back() != '\\' && dir.back() != '/')
        dir += '\\';
    return dir + path;
}

std::string programDirectory()
{
    if (!programDirectoryOverride().empty())
        return programDirectoryOverride();
    return nativeProgramDirectory();
}

} // namespace platform
