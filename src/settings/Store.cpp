#include "settings/Store.h"

#include <cmath>
#include <cstdlib>

namespace settings {

std::string read(const char* section, const char* key, const std::string& defaultValue)
{
    return platform::getSetting(platform::applicationName(), section, key, defaultValue);
}

std::optional<std::string> writeAll(const std::vector<Write>& writes)
{
    return platform::saveSettings(platform::applicationName(), writes);
}

bool write(const char* section, const char* key, const std::string& value)
{
    return !writeAll({{section, key, value}});
}

std::optional<long long> toInteger(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const std::string body = text.substr(first, last - first + 1);
    // Only plain decimal numbers: sign, digits, an optional fraction.
    std::size_t i = 0;
    if (body[i] == '+' || body[i] == '-')
        ++i;
    std::size_t digits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0 || i != body.size())
        return std::nullopt;
    const double value = std::strtod(body.c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18)
        return std::nullopt;
    return static_cast<long long>(std::nearbyint(value));
}

double leadingNumber(const std::string& text)
{
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    return end == begin || !std::isfinite(value) ? 0.0 : value;
}

std::string besideProgram(const std::string& name)
{
    return platform::programDirectory() + platform::separator() + name;
}

} // namespace settings
