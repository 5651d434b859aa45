#pragma once
// Reads gpsim's answers as they come, in chunks cut anywhere: the bytes the UART module received
// from the program (written as <XX>), the registers asked for ("portb = 0x5e"), the cycle counter
// ("20001 = 0x00004E21"), the end of a chunk and the lines that tell of a fault. gpsim's exit
// status is always 0, so these lines are the only word of a fault.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace simulate {

struct Answers {
    std::string uartBytes;                     // received from the program, in order
    std::map<std::string, unsigned> registers; // the last value of each register read
    std::optional<std::uint64_t> cycles;       // the last cycle count read
    std::vector<int> chunksEnded;              // the chunk marks seen, in order
    std::vector<std::string> faults;           // lines that tell of a fault
};

class AnswerReader {
public:
    // Reads `bytes` and returns what they completed. A line cut at the end waits for the rest.
    Answers feed(const std::string& bytes);
    // The line cut at the end, read as complete (gpsim has ended).
    Answers finish();

private:
    void line(std::string text, Answers& out);
    std::string m_pending;
};

// Whether a line of gpsim's output tells of a fault that spoils the run.
bool faultLine(const std::string& line);

} // namespace simulate
