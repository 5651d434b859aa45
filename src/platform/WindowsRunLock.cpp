#include "platform/RunLock.h"

#include "platform/WindowsText.h"

#include <windows.h>

namespace platform {

std::unique_ptr<RunLock> RunLock::tryTake(const std::string& path)
{
    // Opened with no sharing: a second copy's open fails until this handle closes.
    HANDLE file = CreateFileW(toWide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    return std::unique_ptr<RunLock>(new RunLock(reinterpret_cast<std::intptr_t>(file)));
}

RunLock::~RunLock()
{
    CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

} // namespace platform
