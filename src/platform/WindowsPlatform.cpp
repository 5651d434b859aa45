// Win32 side of the platform interface: the standard library and the Win32 API only, so that it
// cross-builds with mingw-w64.
#include "platform/Platform.h"
#include "platform/PlatformDetail.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {
namespace {

std::string registryPath(const std::string& app, const std::string& section)
{
    return "Software\\VB and VBA Program Settings\\" + app + "\\" + section;
}

// Tests point the store at an INI file; the Win32 profile functions read and write it.
const char* iniOverride()
{
    const char* over = std::getenv("RAVELIN_SETTINGS");
    return over && *over ? over : nullptr;
}

} // namespace

std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    if (const char* ini = iniOverride()) {
        std::vector<char> buf(32768);
        const char* missing = "\x01missing\x01";
        GetPrivateProfileStringA(section.c_str(), key.c_str(), missing, buf.data(),
                                 static_cast<DWORD>(buf.size()), ini);
        const std::string value(buf.data());
        return value == missing ? defaultValue : value;
    }
    HKEY hkey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, registryPath(app, section).c_str(), 0, KEY_READ, &hkey) !=
        ERROR_SUCCESS)
        return defaultValue;
    DWORD type = 0;
    DWORD size = 0;
    std::string result = defaultValue;
    if (RegQueryValueExA(hkey, key.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        std::vector<char> buf(size + 1, '\0');
        if (RegQueryValueExA(hkey, key.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(buf.data()), &size) == ERROR_SUCCESS)
            result.assign(buf.data());
    }
    RegCloseKey(hkey);
    return result;
}

bool saveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value)
{
    if (const char* ini = iniOverride())
        return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), ini) != 0;
    HKEY hkey = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, registryPath(app, section).c_str(), 0, nullptr, 0,
                        KEY_WRITE, nullptr, &hkey, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG rc = RegSetValueExA(hkey, key.c_str(), 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(hkey);
    return rc == ERROR_SUCCESS;
}

std::string settingsLocation(const std::string& app)
{
    if (const char* ini = iniOverride())
        return ini;
    return "HKEY_CURRENT_USER\\" + registryPath(app, "");
}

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
