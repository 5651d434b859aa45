/*
 * Works out the program's folder, makes paths absolute by editing their text and looks programs up
 * on PATH, leaving system questions to nativeProgramDirectory, isReadOnlyFolder and
 * environmentValue. A folder set for testing takes precedence in programDirectory and so reaches
 * programDirectoryOr too. findProgram tries the folders from searchPathFolders in order and stops
 * at the first match.
 */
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
        // Extra slashes must go as well: "././/a" under "/w" becomes "/w/a", not "/w//a".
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
    // isalpha is undefined for negative char values, hence the cast. "C:name", which is relative
    // to that drive's current folder, also counts and is returned unchanged.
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
    // `elsewhere` is called only when the program's folder is read-only, so any folder it creates
    // appears only then.
    return isReadOnlyFolder(program) ? elsewhere() : program;
}

std::string reasonText(const FileResult& result)
{
    // The system's text wins; the kind speaks only for refusals that carry no text, such as those
    // from notAFile.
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
    constexpr char listSeparator = isWindows ? ';' : ':';
    const std::optional<std::string> path = environmentValue("PATH");
    std::vector<std::string> folders;
    if (!path)
        return folders;
    std::string_view rest = *path;
    for (;;) {
        const std::size_t end = rest.find(listSeparator);
        // When no separator is left, `end` is npos and substr takes the whole rest. "a::b" on a
        // colon system gives "a", "" and "b", and a PATH set to nothing gives one empty entry.
        folders.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            return folders;
        rest.remove_prefix(end + 1);
    }
}

std::optional<std::string> findProgram(const std::string& name)
{
    const auto isFile = [](const std::string& path) {
        // With an error code, is_regular_file does not throw on a lookup failure but answers
        // false, so the search goes on to the next folder.
        std::error_code ec;
        return std::filesystem::is_regular_file(fileSystemPath(path), ec);
    };
    if (name.empty())
        return std::nullopt;
    if (name.find_first_of(pathSeparators) != std::string::npos)
        return isFile(name) ? std::optional<std::string>(name) : std::nullopt;
    for (const std::string& folder : searchPathFolders()) {
        if (folder.empty())
            continue;
        const std::string candidate = folder + pathSeparator + name;
        if (isFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace platform
