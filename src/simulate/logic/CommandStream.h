#pragma once
// The commands gpsim reads on its standard input for one run: the set-up (the processor, the hex
// file, the clock, the UART module on the USART's pins), then one chunk of simulated time after
// another, each answered before the next is written, and always `quit` at the end.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace simulate {

// The USART's pins of a processor model as gpsim names them: the transmit and the receive pin.
struct UartPins {
    std::string transmit;
    std::string receive;
};
// Nothing for a model without a USART the run knows the pins of.
std::optional<UartPins> uartPins(const std::string& processor);

// The registers gpsim reads a port and its direction by ("PORTB": "portb", "trisb"; "GPIO":
// "gpio", "trisio").
struct PortRegisters {
    std::string name; // as the device list names it: "PORTB"
    std::string value;
    std::string tris;
};
PortRegisters portRegisters(const std::string& portName);

struct RunSetup {
    std::string processor; // "p16f628a"
    std::string hexPath;
    double frequencyHz = 4e6;
    long baud = 9600;
    std::optional<UartPins> uart;
};

// The module name of the UART that stands on the USART's pins.
inline constexpr const char* UartModule = "U1";
// The text a chunk's last command prints on a line of its own; the chunk's number follows.
inline constexpr const char* ChunkMark = "ravelin-chunk";

// Whether gpsim can be told to load `path` as one quoted word of its command stream: a double quote
// would end the word and a line break the command, so what follows would run as gpsim's own
// commands (one of them shells out).
bool loadablePath(const std::string& path);

std::string setupCommands(const RunSetup& setup);
// Runs until the cycle counter reaches `untilCycle`, after handing `toProgram` (bytes for the
// program's receive pin) to the UART; then reads every port, its direction and the cycle counter,
// and marks the end of chunk `chunk`.
std::string chunkCommands(std::uint64_t untilCycle, const std::vector<PortRegisters>& ports,
                          const std::string& toProgram, bool uart, int chunk);
std::string quitCommand();

// The cycles of `seconds` of simulated time at `frequencyHz` (four clocks to a cycle).
std::uint64_t cyclesOf(double seconds, double frequencyHz);
double secondsOf(std::uint64_t cycles, double frequencyHz);

// The cycles the next chunk runs: more when the last one (`cycles` long) was answered in well under
// `targetMilliseconds` of wall time, fewer when it took well over, so that the pins panel and the
// monitor are refreshed several times a second whatever the speed of the machine.
std::uint64_t nextChunkCycles(std::uint64_t cycles, double elapsedMilliseconds, double targetMilliseconds);

} // namespace simulate
