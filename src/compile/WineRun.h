#pragma once
// Windows compilers and programmers on other systems, run through Wine: whether a configured
// program takes that way, where Wine is, and the Windows forms that Wine gives for the paths.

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

} // namespace build
