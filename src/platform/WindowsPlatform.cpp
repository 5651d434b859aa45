// Win32 side of the platform interface: the standard library and the Win32 API only, so that it
// cross-builds with mingw-w64. Every text crosses the interface as UTF-8 and reaches the system
// through its wide functions.
#include "platform/Platform.h"
#include "platform/PlatformDetail.h"
#include "platform/WindowsText.h"

#include <shellapi.h>
#include <windows.h>

namespace platform {
namespace {

// The running executable's full path; the buffer grows for paths past the classic limit.
std::wstring executablePath()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring currentDirectory()
{
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0)
        return {};
    std::wstring buffer(size, L'\0');
    const DWORD n = GetCurrentDirectoryW(size, buffer.data());
    buffer.resize(n < size ? n : 0);
    return buffer;
}

} // namespace

std::optional<std::string> environmentValue(const std::string& name)
{
    const std::wstring wideName = toWide(name);
    SetLastError(ERROR_SUCCESS);
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0)
        return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::string>(std::string());
    std::wstring value(size, L'\0');
    const DWORD n = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    value.resize(n < size ? n : 0);
    return toUtf8(value);
}

std::string nativeProgramDirectory()
{
    const std::string exe = toUtf8(executablePath());
    const auto slash = exe.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

std::string applicationName()
{
    std::string exe = toUtf8(executablePath());
    const auto slash = exe.find_last_of("\\/");
    if (slash != std::string::npos)
        exe = exe.substr(slash + 1);
    const auto dot = exe.rfind('.');
    return dot == std::string::npos ? exe : exe.substr(0, dot);
}

void takeDocumentArguments(int&, char**) {}

std::vector<std::string> commandLineDocuments(int, char**)
{
    const wchar_t* line = GetCommandLineW();
    // Skip the program's name, quoted or not, then the blanks after it.
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"')
            ++line;
        if (*line == L'"')
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    if (!*line)
        return {};
    return {windowsAbsolutePath(toUtf8(line), toUtf8(currentDirectory()))};
}

std::string separator()
{
    return "\\";
}

bool shellOpen(const std::string& address)
{
    const std::wstring folder = currentDirectory();
    const std::wstring target = toWide(address);
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        GetActiveWindow(), L"open", target.c_str(), nullptr, folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL));
    return result > 32;
}

} // namespace platform
