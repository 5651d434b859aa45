// The device.ide readers over any bytes: the lines hold every byte but the line ends, every listed
// device is found again by its name, and a port is a digit read from the line or the value before.

#include "Check.h"
#include "app/logic/DeviceCatalogue.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The previous ports are 100 and up, outside the range 0 to 9 of a digit read from the line, so
// each result shows which of the two it came from.
void checkPorts(const std::vector<std::string>& lines, const std::string& name, bool listed)
{
    editor::DevicePorts previous;
    for (int i = 0; i < editor::DevicePortCount; ++i)
        previous.value[std::size_t(i)] = 100 + i;
    const app::PortReadResult result = app::readDevicePorts(lines, name, previous);
    FUZZ_CHECK(result.found == listed);
    if (!result.found) {
        // An unknown name must hand the previous ports back untouched and is not reported as an
        // error.
        FUZZ_CHECK(result.ports == previous);
        FUZZ_CHECK(!result.badKeyIndex && !result.error);
        return;
    }
    FUZZ_CHECK(result.badKeyIndex.has_value() == result.error.has_value());
    if (result.error)
        FUZZ_CHECK(result.error->description == "Type mismatch");
    // With a bad key at index 2, ports 0 and 1 must be digits while those from 2 on keep 102, 103
    // and so on. Without one the index becomes the port count, so all ports must be digits.
    const int bad = result.badKeyIndex.value_or(editor::DevicePortCount);
    FUZZ_CHECK(bad >= 0 && bad <= editor::DevicePortCount);
    for (int i = 0; i < editor::DevicePortCount; ++i) {
        const std::int32_t value = result.ports.value[std::size_t(i)];
        if (i < bad)
            FUZZ_CHECK(value >= 0 && value <= 9);
        else
            FUZZ_CHECK(value == previous.value[std::size_t(i)]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = app::splitLines(bytes);

    std::string joined;
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        joined += line;
    }
    // Removing the line ends from the input must give the joined lines, which shows that no byte
    // was lost, added or moved.
    std::string withoutLineEnds = bytes;
    std::erase_if(withoutLineEnds, [](char c) { return c == '\r' || c == '\n'; });
    FUZZ_CHECK(joined == withoutLineEnds);
    // CR and LF are counted singly, so this is an upper bound: "a\r\nb" allows up to three lines.
    FUZZ_CHECK(lines.size() <= std::size_t(std::count(bytes.begin(), bytes.end(), '\n') +
                                           std::count(bytes.begin(), bytes.end(), '\r') + 1));

    const std::vector<std::string> pbp = app::listDevices(lines, true);
    const std::vector<std::string> pbc = app::listDevices(lines, false);
    FUZZ_CHECK(pbc.size() <= pbp.size() && pbp.size() <= lines.size());
    // The limit of 16 bounds the work, since each lookup goes through the lines again.
    for (std::size_t i = 0; i < pbp.size() && i < 16; ++i) {
        FUZZ_CHECK(pbp[i].find(':') == std::string::npos);
        checkPorts(lines, pbp[i], true);
    }
    // Listed names were just required to hold no colon, so this name cannot be one of them.
    checkPorts(lines, "NO:SUCH", false);
    return 0;
}
