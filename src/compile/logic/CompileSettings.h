#pragma once
// The keys of section "Startup" that the compile run adds: the maker's support telephone number that
// ends the invalid-path message, and the terminal that shows a compile's console on POSIX systems.

#include <functional>
#include <string>
#include <vector>

namespace settings {

inline constexpr const char* SupportPhone = "SupportPhone";
inline constexpr const char* DefaultSupportPhone = "+1 800 555 0199";
std::string supportPhone();

// The terminal and the options that come before the program it runs, as words ("xterm -e").
// Absent or blank: the first terminal of knownTerminals() that lies on PATH.
inline constexpr const char* TerminalCommand = "TerminalCommand";
std::vector<std::string> terminalCommand();

// The terminals tried in order, each with the options before the program it runs.
const std::vector<std::vector<std::string>>& knownTerminals();
// What the user is told when a compile's console has no terminal: the terminals tried and the
// setting that names one.
std::string noTerminalText();
// The first known terminal for which `found` says yes; empty when none.
std::vector<std::string> firstTerminal(const std::function<bool(const std::string&)>& found);

} // namespace settings
