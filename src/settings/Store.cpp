/*
 * Forwards settings calls to the platform layer under the application's name, so callers give just
 * section, key and value, and builds paths beside the program.
 */
#include "settings/Store.h"

namespace settings {

std::string read(const char* section, const char* key, const std::string& defaultValue)
{
    return platform::getSetting(platform::applicationName(), section, key, defaultValue);
}

std::optional<std::string> writeAll(const std::vector<Write>& writes)
{
    return platform::saveSettings(platform::applicationName(), writes);
}

bool storable(const Write& write)
{
    return platform::settingStorable(platform::applicationName(), write);
}

bool write(const char* section, const char* key, const std::string& value)
{
    // writeAll returns an error text on failure and nothing on success, hence the negation.
    return !writeAll({{section, key, value}});
}

std::string besideProgram(const std::string& name)
{
    return platform::programDirectory() + platform::separator() + name;
}

} // namespace settings
