#pragma once
// The one split of a user's option text into the words a program receives: compiler options, the
// terminal command and the programmer's template all go through it, so that no shell ever reads them.

#include <string>
#include <string_view>
#include <vector>

namespace build {

// The words of a command line as a Windows program receives them: blanks and tabs separate words,
// double quotes group and are removed ("" inside quotes is one quote), and backslashes are plain
// except before a quote (2n backslashes and a quote: n backslashes and the quote groups; 2n + 1:
// n backslashes and a literal quote).
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// The same split, where the characters marked in `plain` are text whatever they are: a value put
// into a template groups or separates nothing.
std::vector<std::string> splitCommandLine(std::string_view commandLine, const std::vector<bool>& plain);

} // namespace build
