#include "platform/Platform.h"
#include "platform/Files.h"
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

std::string programDirectoryOr(std::string (*elsewhere)())
{
    const std::string program = programDirectory();
    return isReadOnlyFolder(program) ? elsewhere() : program;
}

std::string reasonText(const FileResult& result)
{
    if (!result.reason.empty())
        return result.reason;
    switch (result.kind) {
    case FileKind::Directory:
        return "it is a folder";
    case FileKind::Device:
        return "it is a device";
    case FileKind::Pipe:
        return "it is a named pipe";
    case FileKind::Socket:
        return "it is a socket";
    default:
        return "it is not a regular file";
    }
}

std::vector<std::string> searchPathFolders()
{
#ifdef _WIN32
    constexpr char listSeparator = ';';
#else
    constexpr char listSeparator = ':';
#endif
    const std::optional<std::string> path = environmentValue("PATH");
    std::vector<std::string> folders;
    if (!path)
        return folders;
    std::string_view rest = *path;
    for (;;) {
        const std::size_t end = rest.find(listSeparator);
        folders.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            return folders;
        rest.remove_prefix(end + 1);
    }
}

std::optional<std::string> findOnSearchPath(const std::string& name)
{
#ifdef _WIN32
    constexpr const char* separators = "\\/";
#else
    constexpr const char* separators = "/";
#endif
    if (name.empty() || name.find_first_of(separators) != std::string::npos)
        return std::nullopt;
    for (const std::string& folder : searchPathFolders()) {
        if (folder.empty())
            continue;
        const std::string candidate = folder + separator() + name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(fileSystemPath(candidate), ec))
            return candidate;
    }
    return std::nullopt;
}

} // namespace platform
