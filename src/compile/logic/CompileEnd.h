#pragma once
// How a watched compile ended, as what follows a compile (the programmer after Compile and
// Program) needs to know it, and whether it left a program to burn.

#include <cstdint>
#include <optional>
#include <string>

namespace build {

struct CompileEnd {
    enum class How {
        Result,     // the compiler's output was read
        NoResult,   // the script ended and left no output
        TimedOut,   // given up on after the monitor's ticks
        NotStarted, // the script was never started (a name look-up that came to nothing)
    };
    How how = How::NotStarted;
    // A line of the output holds "ERROR" in any mix of letter case.
    bool errorLine = false;
    // The compiler's exit status where the script reports it, else the script's own; nothing where
    // neither is known (a script handed to a terminal that gives no word of it).
    std::optional<int> exitStatus;
    // The modification stamp of the compile script this run wrote just before it started it, on the
    // clock and in the units of the file system's stamps (platform::FileStamp::modified).
    std::optional<std::int64_t> started;
    // The document that was compiled, and the device name it was compiled for.
    std::string document;
    std::string deviceName;
};

// True when the compile left a fresh program: its output was read and holds no ERROR line, the exit
// status is known and 0, and the hex file (`hexModified`, its modification stamp; nothing when it is
// missing) was written at or after the compile's start.
bool leftCleanProgram(const CompileEnd& end, const std::optional<std::int64_t>& hexModified);

} // namespace build
