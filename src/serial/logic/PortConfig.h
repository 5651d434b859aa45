#pragma once
// The line settings of a serial port as plain data: what the monitor stores in the settings store
// and hands to the port when it opens it.

#include <string>

namespace serial {

enum class Parity { None, Even, Odd, Mark, Space };
enum class StopBits { One, OneAndHalf, Two };
enum class FlowControl { None, Hardware, Software };

struct PortConfig {
    std::string port;
    long baud = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    FlowControl flowControl = FlowControl::None;
};

} // namespace serial
