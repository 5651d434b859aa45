/*
 * Decides whether a path needs Wine, which Wine command to use, and what to say when it is not
 * found, and cuts helper output into a fixed number of lines. The functions are independent of
 * each other and keep no state.
 */
#include "compile/logic/WineProgram.h"

#include "platform/Platform.h"
#include "settings/Store.h"

namespace settings {

std::string wineProgram()
{
    const std::string chosen = platform::environmentValue("RAVELIN_WINE").value_or("");
    // The test for blanks decides only whether the value counts; a value that does is returned
    // untrimmed.
    if (chosen.find_first_not_of(' ') != std::string::npos)
        return chosen;
    const std::string stored = read(Startup, WineProgram, "");
    return stored.find_first_not_of(' ') == std::string::npos ? "wine" : stored;
}

} // namespace settings

namespace build {

bool isWindowsProgram(std::string_view path)
{
    // The length test protects both the index and the substr below, which would wrap around on a
    // shorter path.
    if (path.size() < 4 || path[path.size() - 4] != '.')
        return false;
    std::string extension;
    for (char c : path.substr(path.size() - 3))
        extension += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == "exe" || extension == "bat" || extension == "com";
}

std::string wineMissingMessage(const std::string& program, const std::string& wine)
{
    return "Wine is needed to run " + program + ", but " + wine +
           " was not found.\r\rInstall the Debian package \"wine\" (sudo apt install wine) and try again.";
}

std::vector<std::string> outputLines(std::string_view output, std::size_t count)
{
    std::vector<std::string> lines;
    while (lines.size() < count && !output.empty()) {
        const std::size_t end = output.find('\n');
        std::string_view line = output.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
    }
    // Fills up with empty lines, so callers can index up to count - 1 without a check. For
    // "a\r\n\nb" and a count of 4 the result is "a", "", "b", "".
    lines.resize(count);
    return lines;
}

} // namespace build
