// The number rules of settings texts. They need no settings store, so the pure logic above can
// use them without the platform layer.
#include "settings/Store.h"

#include <cmath>
#include <cstdlib>

namespace settings {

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

} // namespace settings
