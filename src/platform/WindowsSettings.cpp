// The settings store on Windows: the per-user registry key where classic Basic programs keep their
// settings, so existing settings carry over; or the INI file that RAVELIN_SETTINGS names, read and
// edited by the same IniFile code as on the other systems (not the profile functions, which trim
// and unquote values), so one hand-written file reads the same on both.
#include "platform/IniFile.h"
#include "platform/Platform.h"
#include "platform/WindowsText.h"

#include <vector>

namespace platform {
namespace {

std::string registryPath(const std::string& app, const std::string& section)
{
    return "Software\\VB and VBA Program Settings\\" + app + "\\" + section;
}

std::optional<std::string> iniOverride()
{
    std::optional<std::string> over = environmentValue("RAVELIN_SETTINGS");
    if (over && over->empty())
        return std::nullopt;
    return over;
}

std::optional<std::string> saveInRegistry(const std::string& app, const SettingWrite& write)
{
    HKEY hkey = nullptr;
    LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, toWide(registryPath(app, write.section)).c_str(), 0, nullptr, 0,
                              KEY_WRITE, nullptr, &hkey, nullptr);
    if (rc != ERROR_SUCCESS)
        return systemErrorText(static_cast<DWORD>(rc));
    const std::wstring value = toWide(write.value);
    rc = RegSetValueExW(hkey, toWide(write.key).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(hkey);
    if (rc != ERROR_SUCCESS)
        return systemErrorText(static_cast<DWORD>(rc));
    return std::nullopt;
}

} // namespace

std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    if (const auto ini = iniOverride())
        return iniFileSetting(*ini, section, key, defaultValue);
    HKEY hkey = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, toWide(registryPath(app, section)).c_str(), 0, KEY_READ, &hkey) !=
        ERROR_SUCCESS)
        return defaultValue;
    const std::wstring name = toWide(key);
    DWORD type = 0;
    DWORD size = 0;
    std::string result = defaultValue;
    if (RegQueryValueExW(hkey, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        // One character more than the value holds: a value stored without its NUL still ends.
        std::vector<wchar_t> buf(size / sizeof(wchar_t) + 1, L'\0');
        DWORD bytes = static_cast<DWORD>((buf.size() - 1) * sizeof(wchar_t));
        if (RegQueryValueExW(hkey, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &bytes) ==
            ERROR_SUCCESS)
            result = toUtf8(std::wstring(buf.data()));
    }
    RegCloseKey(hkey);
    return result;
}

// The registry has no transaction for a handful of values: the writes go one by one, so a failure
// part of the way leaves the earlier ones stored. The first failure stops the rest.
std::optional<std::string> saveSettings(const std::string& app, const std::vector<SettingWrite>& writes)
{
    if (const auto ini = iniOverride())
        return saveIniFileSettings(*ini, writes);
    for (const SettingWrite& write : writes) {
        if (auto error = saveInRegistry(app, write))
            return error;
    }
    return std::nullopt;
}

bool settingStorable(const std::string&, const SettingWrite& write)
{
    return !iniOverride() || iniStorable(write);
}

std::string settingsLocation(const std::string& app)
{
    if (const auto ini = iniOverride())
        return *ini;
    return "HKEY_CURRENT_USER\\" + registryPath(app, "");
}

} // namespace platform
