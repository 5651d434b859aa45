/*
 * Normalises and compares paths, and finds the folders for user data and documents. Two functions
 * make a path absolute: one accepts only existing paths and leaves symbolic links in them, the
 * other resolves links and also takes paths that do not exist yet. The file comparison falls back
 * on the latter when it cannot examine both files.
 */
#include "platform/Paths.h"

#include "platform/Platform.h"

#include <QDir>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {

std::optional<std::string> shortPathName(const std::string& path)
{
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec))
        return std::nullopt;
    const auto absolute = std::filesystem::absolute(path, ec);
    if (ec)
        return std::nullopt;
    std::string text = absolute.lexically_normal().string();
    // Normalising keeps a trailing slash, so "/a/b/" is cut to "/a/b" here, while the root "/"
    // stays whole.
    if (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string normalPath(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code ec;
    std::filesystem::path whole(path);
    if (whole.is_relative())
        whole = std::filesystem::current_path(ec) / whole;
    // Links are resolved in the part of the path that exists; the rest is only normalised as text.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(whole, ec);
    if (ec)
        resolved = whole.lexically_normal();
    std::string text = resolved.string();
    if (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

bool sameFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    // Device and inode together identify a file, so two hard links to it, or a symbolic link and
    // its target, count as the same.
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return normalPath(a) == normalPath(b);
}

std::string userDataDirectory()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset.
    std::filesystem::path base = data && *data   ? std::filesystem::path(data)
                                 : home && *home ? std::filesystem::path(home) / ".local" / "share"
                                                 : std::filesystem::temp_directory_path();
    const auto folder = base / applicationName();
    std::error_code ec;
    // A failure to create the folder is ignored, and its path is returned all the same.
    std::filesystem::create_directories(folder, ec);
    return folder.string();
}

std::string documentsDirectory()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    return folder.toStdString();
}

bool isReadOnlyFolder(const std::string& folder)
{
    struct stat info {};
    // A path that is missing or no folder is not reported as read-only.
    if (folder.empty() || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // access() also answers for a read-only mount, where root's permission bits would say yes.
    return ::access(folder.c_str(), W_OK | X_OK) != 0;
}

} // namespace platform
