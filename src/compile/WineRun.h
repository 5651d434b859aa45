#pragma once
// Windows compilers and programmers on other systems, run through Wine: whether a configured
// program takes that way, where Wine is, and the Windows forms that Wine gives for the paths.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace build {

// An existing file whose name ends in ".exe", ".bat" or ".com" (any letter case), on a system other
// than Windows, unless the system runs it itself (an ELF program or a "#!" script). A missing file
// takes the usual way, which reports it as missing.
bool runsThroughWine(const std::string& path);

// The Wine program as a path to start (settings::wineProgram found on PATH, or the path it names
// when that file can be run); nothing when there is none.
std::optional<std::string> findWine();

// The Windows form of each path as Wine names it (winepath -w), or its short form (GetShortPathNameW
// under Wine, through winepath -s, which needs the path to exist). An entry is empty when Wine gives
// no form for it.
std::vector<std::string> wineWindowsPaths(const std::string& wine, const std::vector<std::string>& paths);
std::vector<std::string> wineShortPaths(const std::string& wine, const std::vector<std::string>& paths);

// One winepath run in two halves, for a run that the window does not wait for: the arguments after
// the Wine program for `form` ("-w" or "-s") with the paths winepath can read (one holding a line
// end cannot be asked for), and the forms read back from its output, one per path (empty for a path
// not asked for, or when there is no output: it failed or was given up on).
struct WinePathQuery {
    std::vector<std::string> arguments;
    std::vector<std::size_t> asked; // which of the paths are in the arguments
};
WinePathQuery winePathQuery(const char* form, const std::vector<std::string>& paths);
std::vector<std::string> winePathForms(const WinePathQuery& query, std::size_t pathCount,
                                       const std::optional<std::string>& output);
// How long one winepath run is waited for: the first start of Wine for a user makes the prefix,
// which takes a while.
constexpr int WinePathSeconds = 120;

} // namespace build
