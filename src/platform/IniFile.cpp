#include "platform/IniFile.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform {

std::optional<std::string> readWholeFile(const std::string& path, std::string& text)
{
    text.clear();
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT)
            return std::nullopt;
        return std::generic_category().message(errno ? errno : EIO);
    }
    char buffer[8192];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    const int error = std::ferror(file) ? (errno ? errno : EIO) : 0;
    std::fclose(file);
    if (error)
        return std::generic_category().message(error);
    return std::nullopt;
}

std::string iniFileSetting(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& defaultValue)
{
    std::string text;
    if (readWholeFile(path, text))
        return defaultValue;
    return iniValue(text, section, key).value_or(defaultValue);
}

std::optional<std::string> saveIniFileSettings(const std::string& path, const std::vector<SettingWrite>& writes)
{
    for (const SettingWrite& write : writes) {
        if (!iniStorable(write))
            return std::generic_category().message(EINVAL);
    }
    std::string text;
    // A file that exists but cannot be read is left alone rather than replaced by our keys alone.
    if (auto error = readWholeFile(path, text))
        return error;
    return replaceWholeFile(path, iniWithValues(text, writes));
}

} // namespace platform
