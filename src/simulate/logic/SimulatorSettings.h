#pragma once
// The simulator's settings (section "Simulator" of the store) and what a run takes from the
// program's own text: the UART's rate from DEFINE HSER_BAUD and the clock from DEFINE OSC.

#include <optional>
#include <string>

namespace simulate {

inline constexpr const char* SimulatorSection = "Simulator";
inline constexpr const char* DefaultProgram = "gpsim";
inline constexpr double DefaultSeconds = 10.0;
inline constexpr double DefaultMegahertz = 4.0;
inline constexpr long DefaultBaud = 9600;

// The number a `DEFINE name n` line of the program gives (the last one, as the compiler reads
// them); a comment (from ' or ;) is not read. Nothing when no line defines it as a number.
std::optional<double> defineNumber(const std::string& source, const std::string& name);

struct RunSettings {
    std::string program;     // Program: a path, or a name looked up on PATH
    double seconds = 0;      // Seconds: the simulated time one run lasts at most
    double frequencyHz = 0;  // Frequency (in MHz) in the store, else DEFINE OSC, else 4 MHz
    long baud = DefaultBaud; // DEFINE HSER_BAUD, else 9600
};

// The settings for a run of the program whose text is `source`, read now.
RunSettings readRunSettings(const std::string& source);

} // namespace simulate
