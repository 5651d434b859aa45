#pragma once
// Windows compilers and programmers on other systems: which paths name a Windows program that runs
// through Wine, which Wine program runs it, and what the user is told when there is none.

#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The Wine program, in section "Startup": a path, or a name looked up on PATH. RAVELIN_WINE, when
// set, comes first; absent or blank, "wine".
inline constexpr const char* WineProgram = "WineProgram";
std::string wineProgram();

} // namespace settings

namespace build {

// A path ending in ".exe", ".bat" or ".com", in any letter case.
bool isWindowsProgram(std::string_view path);

// The one message shown instead of starting `program` when `wine` cannot be found.
std::string wineMissingMessage(const std::string& program, const std::string& wine);

// The first `count` lines of a helper's output, without their line ends; a line missing at the end
// is empty.
std::vector<std::string> outputLines(std::string_view output, std::size_t count);

} // namespace build
