#pragma once
// The readers of the device list file device.ide, over its lines: which devices the dialect lists,
// and which ports a device has.

#include "components/logic/AppError.h"
#include "editor/logic/Vocabulary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The file's text split into lines at "\r\n", "\n" or a lone "\r"; a final line end adds no line.
std::vector<std::string> splitLines(std::string_view bytes);

// The key of port `index` in a device line: "GPIO=", "PORTA=" ... "PORTH=", "PORTJ=".
std::string_view portKey(int index);

// The device names the drop-down lists, in file order, duplicates kept: the text before the first
// colon of every line that has one; for PicBasic (pbpMode false) only lines carrying "PBC". A name
// holding a NUL is no device: its line is left out, here and by readDevicePorts.
std::vector<std::string> listDevices(const std::vector<std::string>& lines, bool pbpMode);

struct PortReadResult {
    bool found = false;                        // a line carries the device's name
    editor::DevicePorts ports;                 // the new table (the previous one when not found)
    std::optional<int> badKeyIndex;            // the port whose key has no digit after it
    std::optional<components::AppError> error; // set with badKeyIndex: "Type mismatch"
};

// Reads the ports of `deviceName` from the first line naming it. Keys before a faulty one keep
// their new values; the faulty one and those after it keep the values of `previous`.
PortReadResult readDevicePorts(const std::vector<std::string>& lines, const std::string& deviceName,
                               const editor::DevicePorts& previous);

} // namespace app
