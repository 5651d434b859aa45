#include "app/logic/DeviceCatalogue.h"

#include <algorithm>
#include <cstddef>

namespace app {

namespace {

constexpr std::string_view portKeys[editor::DevicePortCount] = {
    "GPIO=", "PORTA=", "PORTB=", "PORTC=", "PORTD=", "PORTE=", "PORTF=", "PORTG=", "PORTH=", "PORTJ=",
};

std::string upperCase(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; });
    return out;
}

// The device a line names: the text before its first colon. A line without a colon names none, and
// neither does one whose name holds a NUL, which the compile script and the programmer's arguments
// would each cut in another place.
std::optional<std::string_view> deviceNameOf(std::string_view line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = line.substr(0, colon);
    if (name.find('\0') != std::string_view::npos)
        return std::nullopt;
    return name;
}

} // namespace

std::vector<std::string> splitLines(std::string_view bytes)
{
    // One pass over the bytes (a search for either of two bytes goes back over the pair for each
    // byte of the list, and the list is read on the way to the first frame).
    std::vector<std::string> lines;
    const std::size_t size = bytes.size();
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < size) {
        const char c = bytes[at];
        if (c != '\r' && c != '\n') {
            ++at;
            continue;
        }
        lines.emplace_back(bytes.substr(start, at - start));
        ++at;
        if (c == '\r' && at < size && bytes[at] == '\n')
            ++at;
        start = at;
    }
    if (start < size)
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string_view portKey(int index)
{
    return portKeys[std::size_t(index)];
}

std::vector<std::string> listDevices(const std::vector<std::string>& lines, bool pbpMode)
{
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        const auto name = deviceNameOf(line);
        if (!name)
            continue;
        if (!pbpMode && line.find("PBC") == std::string::npos)
            continue;
        names.emplace_back(*name);
    }
    return names;
}

PortReadResult readDevicePorts(const std::vector<std::string>& lines, const std::string& deviceName,
                               const editor::DevicePorts& previous)
{
    PortReadResult result;
    result.ports = previous;
    // The name is compared as written. Upper-casing the line first, as the keys are found, would
    // make a device named in small letters listed but never found.
    const auto match = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        const auto name = deviceNameOf(line);
        return name && *name == deviceName;
    });
    if (match == lines.end())
        return result;
    result.found = true;
    const std::string upper = upperCase(*match);
    for (int i = 0; i < editor::DevicePortCount; ++i) {
        const std::string_view key = portKeys[std::size_t(i)];
        const std::size_t at = upper.find(key);
        if (at == std::string::npos) {
            result.ports.value[std::size_t(i)] = 0;
            continue;
        }
        const std::size_t digit = at + key.size();
        if (digit >= upper.size() || upper[digit] < '0' || upper[digit] > '9') {
            result.badKeyIndex = i;
            result.error = components::basicError(components::ErrTypeMismatch);
            break;
        }
        result.ports.value[std::size_t(i)] = upper[digit] - '0';
    }
    return result;
}

} // namespace app
