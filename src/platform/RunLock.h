#pragma once
// A lock that one running copy of the program holds on a file. The system lets go of it when the
// copy ends, however it ends, so a crashed copy leaves no lock behind to be judged stale.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class RunLock {
public:
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // The lock on `path` (created when missing), or nullptr when another copy holds it or the file
    // cannot be opened.
    static std::unique_ptr<RunLock> tryTake(const std::string& path);

private:
    explicit RunLock(std::intptr_t handle) : m_handle(handle) {}
    std::intptr_t m_handle;
};

} // namespace platform
