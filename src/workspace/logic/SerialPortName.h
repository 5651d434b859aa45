#pragma once
// The serial monitor's port as the rest of the program sees it (the programmer's {SerialPort}):
// the port stored in section "Serial" of the settings store, read when asked.

#include "settings/Store.h"

#include <string>

namespace workspace {

inline constexpr const char* SerialSection = "Serial";
inline constexpr const char* SerialPortKey = "Port";

// The monitor's port, empty when none was ever chosen.
inline std::string serialPortName()
{
    return settings::read(SerialSection, SerialPortKey, "");
}

} // namespace workspace
