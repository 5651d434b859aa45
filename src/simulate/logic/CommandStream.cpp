/*
 * Builds the text of gpsim's command stream and converts between seconds, cycles and chunk
 * lengths. A run opens with setupCommands, goes on with one chunkCommands text per chunk and
 * closes with quitCommand. The pins in the set-up come from uartPins, and the hex path has to pass
 * loadablePath first, since it is quoted without escaping. The functions keep no state and only
 * return text or numbers; sending is left to the caller.
 */
#include "simulate/logic/CommandStream.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

namespace simulate {
namespace {

struct PinRow {
    std::string_view processor;
    std::string_view transmit;
    std::string_view receive;
};
// The models whose USART is not on RC6 and RC7.
constexpr std::array<PinRow, 16> PinRows = {{
    {"p16f627", "portb2", "portb1"},
    {"p16f627a", "portb2", "portb1"},
    {"p16f628", "portb2", "portb1"},
    {"p16f628a", "portb2", "portb1"},
    {"p16f648", "portb2", "portb1"},
    {"p16f648a", "portb2", "portb1"},
    {"p16f87", "portb5", "portb2"},
    {"p16f88", "portb5", "portb2"},
    {"p16f687", "portb7", "portb5"},
    {"p16f689", "portb7", "portb5"},
    {"p16f690", "portb7", "portb5"},
    {"p18f1220", "portb1", "portb4"},
    {"p18f1320", "portb1", "portb4"},
    {"p18f14k22", "portb7", "portb5"},
    {"p12f1822", "porta0", "porta1"},
    {"p12f1840", "porta0", "porta1"},
}};
// The models with a USART on RC6 (transmit) and RC7 (receive).
constexpr std::array<std::string_view, 44> PortCModels = {
    "p16c63",   "p16c65",   "p16c65a",  "p16c73",   "p16c74",   "p16f73",   "p16f74",   "p16f882",  "p16f883",
    "p16f884",  "p16f886",  "p16f887",  "p16f871",  "p16f873",  "p16f874",  "p16f876",  "p16f877",  "p16f873a",
    "p16f874a", "p16f876a", "p16f877a", "p16f913",  "p16f914",  "p16f916",  "p16f917",  "p18f242",  "p18f248",
    "p18f258",  "p18f252",  "p18f442",  "p18f448",  "p18f458",  "p18f452",  "p18f2420", "p18f2520", "p18f2550",
    "p18f2620", "p18f4420", "p18f4520", "p18f4550", "p18f4620", "p18f2455", "p18f4455", "p18f26k22"};

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A path as one word of gpsim's command line: in double quotes.
std::string quotedPath(const std::string& path)
{
    return "\"" + path + "\"";
}

} // namespace

// Compares whole names in gpsim's spelling, so "p16f88" matches its row while "p16f883" goes on to
// the port C list, and "PIC16F88" finds nothing.
std::optional<UartPins> uartPins(const std::string& processor)
{
    for (const PinRow& row : PinRows)
        if (row.processor == processor)
            return UartPins{std::string(row.transmit), std::string(row.receive)};
    if (std::find(PortCModels.begin(), PortCModels.end(), processor) != PortCModels.end())
        return UartPins{"portc6", "portc7"};
    return std::nullopt;
}

PortRegisters portRegisters(const std::string& portName)
{
    const std::string name = lower(portName);
    if (name == "gpio")
        return {portName, "gpio", "trisio"};
    // Drops the four letters of "port", so "portb" leaves "b" and gives "trisb". A shorter name is
    // kept whole, as substr would throw on it.
    const std::string letter = name.size() > 4 ? name.substr(4) : name;
    return {portName, name, "tris" + letter};
}

bool loadablePath(const std::string& path)
{
    return !path.empty() && std::none_of(path.begin(), path.end(), [](char c) {
        // As a signed char, a UTF-8 byte such as 0xC3 would be negative and count as below 0x20.
        // Unsigned, it passes, so accented names are accepted.
        const auto byte = static_cast<unsigned char>(c);
        return c == '"' || byte < 0x20 || byte == 0x7f;
    });
}

std::string setupCommands(const RunSetup& setup)
{
    std::string text;
    text += "processor " + setup.processor + "\n";
    text += "load " + quotedPath(setup.hexPath) + "\n";
    // Rounded to whole hertz, so 3.579545 MHz is written as 3579545 even when the multiplication
    // lands a hair off.
    text += "frequency " + std::to_string(static_cast<long long>(std::llround(setup.frequencyHz))) + "\n";
    if (setup.uart) {
        const std::string u = UartModule;
        const std::string baud = std::to_string(setup.baud);
        text += "module library libgpsim_modules\n";
        text += "module load usart " + u + "\n";
        text += "node ravelin_tx\nnode ravelin_rx\n";
        // The lines cross: the program's transmit pin feeds the module's RXPIN, and the module's
        // TXPIN drives the program's receive pin.
        text += "attach ravelin_tx " + setup.uart->transmit + " " + u + ".RXPIN\n";
        text += "attach ravelin_rx " + setup.uart->receive + " " + u + ".TXPIN\n";
        text += u + ".rxbaud = " + baud + "\n";
        text += u + ".txbaud = " + baud + "\n";
        // Every byte the program sends comes out as <XX> on gpsim's output, whatever it is.
        text += u + ".crlf = false\n";
        text += u + ".hex = true\n";
        text += u + ".console = true\n";
    }
    return text;
}

std::string chunkCommands(std::uint64_t untilCycle, const std::vector<PortRegisters>& ports,
                          const std::string& toProgram, bool uart, int chunk)
{
    std::string text;
    // Each byte goes as its unsigned decimal value: 'A' as 65, and 0xE9 as 233 rather than -23.
    // Without a UART, `toProgram` is ignored.
    if (uart)
        for (const char c : toProgram)
            text += std::string(UartModule) + ".tx = " + std::to_string(static_cast<unsigned char>(c)) + "\n";
    text += "break c " + std::to_string(untilCycle) + "\n";
    text += "run\n";
    for (const PortRegisters& port : ports)
        text += port.value + "\n" + port.tris + "\n";
    text += "cycles\n";
    // Comes after the reads, so once AnswerReader meets the mark the chunk's values have been
    // printed.
    text += "echo " + std::string(ChunkMark) + " " + std::to_string(chunk) + "\n";
    return text;
}

std::string quitCommand()
{
    return "quit\n";
}

// Half a second at 4 MHz is 500000 cycles. A part of a cycle is dropped, but the result is at
// least 1, so a zero time still gives a cycle to run.
std::uint64_t cyclesOf(double seconds, double frequencyHz)
{
    const double cycles = std::floor(seconds * frequencyHz / 4.0);
    return cycles < 1 ? 1 : static_cast<std::uint64_t>(cycles);
}

double secondsOf(std::uint64_t cycles, double frequencyHz)
{
    return frequencyHz > 0 ? static_cast<double>(cycles) * 4.0 / frequencyHz : 0;
}

// Doubles or halves only outside the band from half to twice the target, so small swings change
// nothing. With a target of 100 ms, 1000000 cycles answered in 40 ms become 2000000, in 150 ms
// they stay, and in 250 ms they become 500000. The clamp also lifts a length of 0 to 1000.
std::uint64_t nextChunkCycles(std::uint64_t cycles, double elapsedMilliseconds, double targetMilliseconds)
{
    constexpr std::uint64_t Fewest = 1000;
    constexpr std::uint64_t Most = 50'000'000;
    std::uint64_t next = cycles;
    if (elapsedMilliseconds < targetMilliseconds / 2)
        next = cycles * 2;
    else if (elapsedMilliseconds > targetMilliseconds * 2)
        next = cycles / 2;
    return std::clamp(next, Fewest, Most);
}

} // namespace simulate
