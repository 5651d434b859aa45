// The settings store on Windows: the per-user registry key where classic Basic programs keep their
// settings, so existing settings carry over; or the INI file that RAVELIN_SETTINGS names, read and
// edited exactly as on the other systems.
#include "platform/IniFile.h"
#include "platform/Platform.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

std::string registryPath(const std::string& app, const std::string& section)
{
    return "Software\\VB and VBA Program Settings\\" + app + "\\" + section;
}

const char* iniOverride()
{
    const char* over = std::getenv("RAVELIN_SETTINGS");
    return over && *over ? over : nullptr;
}

std::string systemText(DWORD code)
{
    char buf[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buf,
                             sizeof buf, nullptr);
    while (n > 0 && (buf[n - 1] == '\r' || buf[n - 1] == '\n' || buf[n - 1] == ' '))
        --n;
    return n > 0 ? std::string(buf, n) : "Error " + std::to_string(code);
}

std::optional<std::string> saveInRegistry(const std::string& app, const SettingWrite& write)
{
    HKEY hkey = nullptr;
    LONG rc = RegCreateKeyExA(HKEY_CURRENT_USER, registryPath(app, write.section).c_str(), 0, nullptr, 0, KEY_WRITE,
                              nullptr, &hkey, nullptr);
    if (rc != ERROR_SUCCESS)
        return systemText(static_cast<DWORD>(rc));
    rc = RegSetValueExA(hkey, write.key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(write.value.c_str()),
                        static_cast<DWORD>(write.value.size() + 1));
    RegCloseKey(hkey);
    if (rc != ERROR_SUCCESS)
        return systemText(static_cast<DWORD>(rc));
    return std::nullopt;
}

} // namespace

std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    if (const char* ini = iniOverride())
        return iniFileSetting(ini, section, key, defaultValue);
    HKEY hkey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, registryPath(app, section).c_str(), 0, KEY_READ, &hkey) != ERROR_SUCCESS)
        return defaultValue;
    DWORD type = 0;
    DWORD size = 0;
    std::string result = defaultValue;
    if (RegQueryValueExA(hkey, key.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        std::vector<char> buf(size + 1, '\0');
        if (RegQueryValueExA(hkey, key.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &size) ==
            ERROR_SUCCESS)
            result.assign(buf.data());
    }
    RegCloseKey(hkey);
    return result;
}

// The registry has no transaction for a handful of values: the writes go one by one, so a failure
// part of the way leaves the earlier ones stored. The first failure stops the rest.
std::optional<std::string> saveSettings(const std::string& app, const std::vector<SettingWrite>& writes)
{
    if (const char* ini = iniOverride())
        return saveIniFileSettings(ini, writes);
    for (const SettingWrite& write : writes) {
        if (auto error = saveInRegistry(app, write))
            return error;
    }
    return std::nullopt;
}

std::string settingsLocation(const std::string& app)
{
    if (const char* ini = iniOverride())
        return ini;
    return "HKEY_CURRENT_USER\\" + registryPath(app, "");
}

} // namespace platform
