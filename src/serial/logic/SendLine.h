#pragma once
// What the send line puts on the wire: its text encoded as the monitor decodes, with the chosen
// line ending, or in hex mode the bytes it names ("0x55 0xAA" or "55 AA"), with nothing added.

#include "serial/logic/MonitorSettings.h"
#include "serial/logic/ReceiveText.h"

#include <optional>
#include <string>

namespace serial {

std::string lineEndingBytes(LineEnding ending);

struct SendBytes {
    std::optional<std::string> bytes; // nothing when the hex line names no bytes
    std::string fault;                // why, for the status line
};

// `line` is UTF-8 as typed.
SendBytes sendBytes(const std::string& line, bool hex, LineEnding ending, Encoding encoding);

// The rate a program sets with "DEFINE HSER_BAUD n" (any letter case, outside a comment), if it does.
std::optional<long> hserBaud(const std::string& source);

} // namespace serial
