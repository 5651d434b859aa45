#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

} // namespace

FileResult readRegularFile(const std::string& path)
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
    // Some files state a size they do not have (/proc/kcore states terabytes): reading decides.
    result.bytes.reserve(std::min<std::size_t>(std::size_t(st.st_size), 16u << 20));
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

FileResult replaceFile(const std::string& path, const std::string& bytes)
{
    std::string target = path;
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return failure(errno, FileKind::Other);
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return FileResult::notAFile(kindOf(old.st_mode));
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = folder + (slash == std::string::npos ? "/." : ".") + name + ".XXXXXX";

    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return failure(errno);
    const auto fail = [&temp](int error) {
        ::unlink(temp.c_str());
        return failure(error);
    };
    if (!writeAll(fd.get(), bytes))
        return fail(errno);
    // The new file takes the old one's permissions (and, where allowed, its owner).
    ::fchmod(fd.get(), exists ? (old.st_mode & 07777) : newFileMode());
    if (exists && ::geteuid() == 0) {
        // A file system without owners keeps root's: that is no reason to fail the save.
        [[maybe_unused]] const int owned = ::fchown(fd.get(), old.st_uid, old.st_gid);
    }
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if (::close(fd.release()) != 0)
        return fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail(errno);
    FileResult result;
    result.kind = FileKind::Regular;
    return result;
}

} // namespace platform
