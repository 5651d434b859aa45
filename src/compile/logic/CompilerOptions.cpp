/*
 * Adjusts typed compiler options and builds the auto-close caption, keeping no state between
 * calls.
 */
#include "compile/logic/CompilerOptions.h"

#include "compile/logic/AsciiCase.h"

#include <algorithm>

namespace build {
namespace {

bool containsIgnoringCase(const std::string& text, const std::string& part)
{
    const auto same = [](char a, char b) { return asciiLower(a) == asciiLower(b); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

} // namespace

std::string storedCompilerOptions(const std::string& typed)
{
    if (!containsIgnoringCase(typed, "-ampasm") || containsIgnoringCase(typed, "-oq"))
        return typed;
    // The text holds "-ampasm" here, so neither search can fail: " -ampasm " becomes "-ampasm
    // -oq".
    const auto first = typed.find_first_not_of(' ');
    const auto last = typed.find_last_not_of(' ');
    return typed.substr(first, last - first + 1) + " -oq";
}

std::string autoCloseText(int seconds)
{
    // A minus sign takes the place of the blank: 5 gives "in: 5 Secs", -1 gives "in:-1 Secs".
    const std::string number = seconds < 0 ? std::to_string(seconds) : " " + std::to_string(seconds);
    return "Auto Close Compiler Output Screen in:" + number + " Secs";
}

} // namespace build
