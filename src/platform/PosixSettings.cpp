// The settings store on POSIX systems: one INI file per application, edited in place line by line.
#include "platform/IniFile.h"
#include "platform/Platform.h"

#include <cstdlib>

namespace platform {
namespace {

std::string settingsFile(const std::string& app)
{
    if (const char* over = std::getenv("RAVELIN_SETTINGS"); over && *over)
        return over;
    std::string base;
    // A relative XDG_CONFIG_HOME is not to be used: the desktop convention says to ignore it.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else
        base = std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.config";
    return base + "/" + app + "/" + app + ".ini";
}

} // namespace

std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    return iniFileSetting(settingsFile(app), section, key, defaultValue);
}

std::optional<std::string> saveSettings(const std::string& app, const std::vector<SettingWrite>& writes)
{
    return saveIniFileSettings(settingsFile(app), writes);
}

bool settingStorable(const std::string&, const SettingWrite& write)
{
    return iniStorable(write);
}

std::string settingsLocation(const std::string& app)
{
    return settingsFile(app);
}

} // namespace platform
