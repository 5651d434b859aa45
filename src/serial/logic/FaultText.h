#pragma once
// The sentences the monitor's status line gives for a port that cannot be opened or went away.

#include <string>

namespace serial {

enum class PortFault { NotFound, Permission, Busy, Vanished, Settings, Other };

// `port` as the user named it; `detail` is the system's own text, used for the faults without a
// sentence of their own. `onLinux` adds the dialout advice to a permission fault.
std::string faultText(PortFault fault, const std::string& port, const std::string& detail, bool onLinux);

} // namespace serial
