// The settings store on POSIX systems: one INI file per application, edited in place line by line.
#include "platform/IniFile.h"
#include "platform/Platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::string systemText(int error)
{
    return std::generic_category().message(error);
}

std::string settingsFile(const std::string& app)
{
    if (const char* over = std::getenv("RAVELIN_SETTINGS"); over && *over)
        return over;
    std::string base;
    // The base directory specification ignores a relative XDG_CONFIG_HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else
        base = std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.config";
    return base + "/" + app + "/" + app + ".ini";
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A settings file that is a symbolic link (a dotfiles checkout, say) stays a link: the file it
// points to is the one replaced.
std::optional<std::string> followLinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return std::nullopt;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0)
            return systemText(errno);
        target.resize(static_cast<std::size_t>(n));
        path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
    }
    return systemText(ELOOP);
}

bool writeFully(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The new content goes into a file without a name while it is written, so a kill before the
// rename leaves nothing behind; it gets a unique temporary name only for the rename itself.
// Where unnamed files are not supported (some network file systems) it is a named one from the start.
struct TempFile {
    int fd = -1;
    std::string name;
    bool named = false;
};

std::string tempName(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + base + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
}

std::optional<std::string> openTemp(const std::string& target, TempFile& temp)
{
    temp.name = tempName(target);
#ifdef O_TMPFILE
    temp.fd = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (temp.fd >= 0)
        return std::nullopt;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return systemText(errno);
#endif
    temp.fd = ::open(temp.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (temp.fd < 0)
        return systemText(errno);
    temp.named = true;
    return std::nullopt;
}

std::optional<std::string> nameTemp(TempFile& temp)
{
    if (temp.named)
        return std::nullopt;
    const std::string self = "/proc/self/fd/" + std::to_string(temp.fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.name.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return systemText(errno);
    temp.named = true;
    return std::nullopt;
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::optional<std::string> writeAndRename(const std::string& target, const std::string& text, TempFile& temp)
{
    // An existing file keeps its permissions, and one the user made read-only is not replaced.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (::access(target.c_str(), W_OK) != 0 || ::fchmod(temp.fd, st.st_mode & 07777) != 0)
            return systemText(errno);
    }
    if (!writeFully(temp.fd, text) || ::fsync(temp.fd) != 0)
        return systemText(errno);
    if (auto error = nameTemp(temp))
        return error;
    if (::rename(temp.name.c_str(), target.c_str()) != 0)
        return systemText(errno);
    temp.named = false;
    return std::nullopt;
}

} // namespace

std::optional<std::string> replaceWholeFile(const std::string& path, const std::string& text)
{
    std::string target = path;
    if (auto error = followLinks(target))
        return error;
    std::error_code ec;
    std::filesystem::create_directories(folderOf(target), ec);
    if (ec)
        return ec.message();
    TempFile temp;
    if (auto error = openTemp(target, temp))
        return error;
    auto error = writeAndRename(target, text, temp);
    if (temp.named)
        ::unlink(temp.name.c_str());
    if (::close(temp.fd) != 0 && !error)
        error = systemText(errno);
    if (!error)
        syncFolder(folderOf(target));
    return error;
}

std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    return iniFileSetting(settingsFile(app), section, key, defaultValue);
}

std::optional<std::string> saveSettings(const std::string& app, const std::vector<SettingWrite>& writes)
{
    return saveIniFileSettings(settingsFile(app), writes);
}

std::string settingsLocation(const std::string& app)
{
    return settingsFile(app);
}

} // namespace platform
