// Win32 side of the platform interface: the standard library and the Win32 API only, so that it
// cross-builds with mingw-w64.
#include "platform/Platform.h"
#include "platform/PlatformDetail.h"

#include <windows.h>
#include <shellapi.h>

namespace platform {

std::string nativeProgramDirectory()
{
    char buf[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    std::string exe(buf, n);
    const auto slash = exe.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

std::string applicationName()
{
    char buf[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    std::string exe(buf, n);
    const auto slash = exe.find_last_of("\\/");
    if (slash != std::string::npos)
        exe = exe.substr(slash + 1);
    const auto dot = exe.rfind('.');
    return dot == std::string::npos ? exe : exe.substr(0, dot);
}

std::vector<std::string> commandLineDocuments()
{
    const char* line = GetCommandLineA();
    // Skip the program's name, quoted or not, then the blanks after it.
    if (*line == '"') {
        ++line;
        while (*line && *line != '"')
            ++line;
        if (*line == '"')
            ++line;
    } else {
        while (*line && *line != ' ' && *line != '\t')
            ++line;
    }
    while (*line == ' ' || *line == '\t')
        ++line;
    if (!*line)
        return {};
    char dir[MAX_PATH];
    const DWORD n = GetCurrentDirectoryA(MAX_PATH, dir);
    const std::string workingDirectory = n > 0 && n < MAX_PATH ? std::string(dir, n) : std::string();
    return {windowsAbsolutePath(line, workingDirectory)};
}

std::string separator()
{
    return "\\";
}

bool shellOpen(const std::string& address)
{
    char dir[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, dir);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(GetActiveWindow(), "open", address.c_str(), nullptr, dir, SW_SHOWNORMAL));
    return result > 32;
}

} // namespace platform
