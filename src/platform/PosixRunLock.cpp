/*
 * Opens or creates the file, takes an exclusive flock on it without waiting, and keeps the
 * descriptor in the RunLock, whose destructor closes it and so releases the lock.
 */
#include "platform/RunLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<RunLock> RunLock::tryTake(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<RunLock>(new RunLock(fd));
}

RunLock::~RunLock()
{
    ::close(int(m_handle));
}

} // namespace platform
