#pragma once
// The compile script from one run's working values: the Windows batch file Runpb.bat, and the
// POSIX shell script that does the same steps on other systems.

#include <optional>
#include <string>
#include <vector>

namespace build {

struct CompileValues {
    std::string sourceShortPath;
    std::string programShortPath; // the folder that holds the script and temp.dat
    std::string compilerShortPath;
    std::string compilerOptions;
    std::string deviceName;
};

// The text of `path` before its last `separator`; empty when it has none.
std::string folderOf(const std::string& path, char separator);

// The text before the first NUL, or the whole text when it has none.
std::string StripNull(const std::string& text);

// The eight lines of Runpb.bat, without their line ends. A value that cmd.exe would read as more
// than its text (a line end, "&", "%", a blank in a path) is escaped or quoted; other values are
// written as they are.
std::vector<std::string> batchLines(const CompileValues& values);
// The batch file's bytes: the eight lines, each ended by CR LF.
std::string renderBatch(const CompileValues& values);

// One word for the POSIX shell that the shell reads back as exactly `word`, whatever it holds.
std::string shellQuote(const std::string& word);
// The user's option text as words, split as every option text is (splitCommandLine): a
// quoted folder with a blank in it is one word, without its quotes.
std::vector<std::string> optionWords(const std::string& options);
// The file beside temp.dat in which the POSIX script says, as its last act, that it has ended: the
// run's identifier, a blank and the compiler's exit status. A terminal may return before the script
// in it has even started, so only this file tells that the result is complete.
inline constexpr const char* EndMarkerName = "temp.end";
// The exit status that an end marker's text gives for run `runId`; nothing for another run's
// marker or a text that is not one.
std::optional<int> endMarkerStatus(const std::string& text, const std::string& runId);

// runpb.sh: removes the old temp.dat and end marker, changes to the source folder, puts the
// compiler's folder first on PATH, runs the compiler with its standard output and errors in
// temp.dat, adds an ERROR line with the exit status when the compiler failed, prints temp.dat,
// and writes the end marker of `runId` in one step.
// Every path, the device and each option word is quoted, so no name can change what runs.
std::string renderPosixScript(const CompileValues& values, const std::string& runId = {});

} // namespace build
