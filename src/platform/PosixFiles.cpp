#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

FileKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Directory;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    if (S_ISFIFO(mode))
        return FileKind::Pipe;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Other;
}

FileResult failure(int error, FileKind kind = FileKind::Regular)
{
    FileResult result;
    result.kind = (error == ENOENT || error == ENOTDIR) ? FileKind::Missing : kind;
    if (error == ENOENT || error == ENOTDIR)
        result.fault = FileFault::NotFound;
    else if (error == EACCES || error == EPERM || error == EROFS)
        result.fault = FileFault::Denied;
    else
        result.fault = FileFault::Other;
    result.reason = std::strerror(error);
    return result;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

bool writeAll(int fd, const std::string& bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A path that is a symbolic link (a dotfiles checkout, say) stays a link: the file it points to is
// the one replaced, also when that file does not exist yet. Returns 0 or the system's error.
int followLinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return 0;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0)
            return errno;
        target.resize(static_cast<std::size_t>(n));
        path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
    }
    return ELOOP;
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The new content goes into a file without a name while it is written, so a crash or a kill before
// the rename leaves nothing behind; it gets a unique name in the target's folder only for the rename
// itself. Where unnamed files are not supported (some network file systems) it is named from the start.
class TempFile {
public:
    explicit TempFile(const std::string& target) : m_folder(folderOf(target))
    {
        static std::atomic<unsigned> counter{0};
        const auto slash = target.rfind('/');
        const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
        m_name = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." + base + "." +
                 std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    }
    ~TempFile()
    {
        if (m_named)
            ::unlink(m_name.c_str());
        close();
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool open()
    {
#ifdef O_TMPFILE
        m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            return true;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
#endif
        m_fd = ::open(m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        m_named = m_fd >= 0;
        return m_named;
    }
    // Gives the unnamed file its name, just before the rename.
    bool link()
    {
        if (m_named)
            return true;
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        m_named = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        return m_named;
    }
    void renamed()
    {
        m_named = false;
    }
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }
    int fd() const
    {
        return m_fd;
    }
    const std::string& name() const
    {
        return m_name;
    }

private:
    std::string m_folder;
    std::string m_name;
    int m_fd = -1;
    bool m_named = false;
};

// The checks of a read, and with `withBytes` the read itself.
FileResult readRegular(const std::string& path, bool withBytes)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return failure(errno, FileKind::Other);
    if (!S_ISREG(st.st_mode))
        return FileResult::notAFile(kindOf(st.st_mode));
    // Without O_NONBLOCK a pipe put in the file's place since the check would wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return failure(errno);
    if (::fstat(fd.get(), &st) != 0)
        return failure(errno);
    if (!S_ISREG(st.st_mode))
        return FileResult::notAFile(kindOf(st.st_mode));

    FileResult result;
    result.kind = FileKind::Regular;
    if (!withBytes)
        return result;
    // Some files state a size they do not have (/proc/kcore states terabytes): reading decides. A
    // stated size up to the cap is taken as it is, so a large source is never copied as it grows.
    result.bytes.reserve(std::min<std::size_t>(std::size_t(st.st_size) + 1, std::size_t(256) << 20));
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failure(errno);
        if (n == 0)
            break;
        result.bytes.append(chunk.data(), std::size_t(n));
    }
    return result;
}

} // namespace

FileResult readRegularFile(const std::string& path)
{
    return readRegular(path, true);
}

FileResult probeRegularFile(const std::string& path)
{
    return readRegular(path, false);
}

FileResult replaceFile(const std::string& path, const std::string& bytes)
{
    std::string target = path;
    if (const int error = followLinks(target))
        return failure(error, FileKind::Other);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return failure(errno, FileKind::Other);
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return FileResult::notAFile(kindOf(old.st_mode));
        // A file the user made read-only is not replaced behind their back. The effective rights
        // decide: plain access() asks with the real user's, which for root grant everything.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return failure(errno);
    }
    TempFile temp(target);
    if (!temp.open())
        return failure(errno);
    if (!writeAll(temp.fd(), bytes))
        return failure(errno ? errno : EIO);
    // The new file takes the old one's permissions (and, where allowed, its owner).
    ::fchmod(temp.fd(), exists ? (old.st_mode & 07777) : newFileMode());
    if (exists && ::geteuid() == 0) {
        // A file system without owners keeps root's: that is no reason to fail the save.
        [[maybe_unused]] const int owned = ::fchown(temp.fd(), old.st_uid, old.st_gid);
    }
    if (::fsync(temp.fd()) != 0 || !temp.link() || ::rename(temp.name().c_str(), target.c_str()) != 0)
        return failure(errno);
    temp.renamed();
    if (!temp.close())
        return failure(errno);
    syncFolder(folderOf(target));
    FileResult result;
    result.kind = FileKind::Regular;
    return result;
}

} // namespace platform
