#pragma once
// Which of gpsim's processor models runs a program built for a device of the device list.

#include <optional>
#include <string>
#include <string_view>

namespace simulate {

// The gpsim processor name for `device` (as the device list names it, "PIC16F628A", or bare,
// "16F628A"; any letter case): the model of the same name in lower case ("p16f628a"), or the one
// gpsim runs that device as ("16F84A" runs as "p16f84", a low-voltage "LF" part as its "F" part).
// Nothing when gpsim 0.31 has no model of the device.
std::optional<std::string> gpsimProcessor(std::string_view device);

// The device name as the messages show it: upper case, with the "PIC" in front.
std::string deviceLabel(std::string_view device);

} // namespace simulate
