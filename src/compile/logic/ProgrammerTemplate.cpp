/*
 * Turns an option template into a command line and derives the hex file's path from the
 * document's. Expansion makes a single pass that builds the text together with one flag per
 * character telling whether it came from a value. expandTemplate returns just the text, while
 * expandOptions also passes the flags to splitCommandLine, so that template characters can group
 * words and value characters cannot. The functions keep no state between calls.
 */
#include "compile/logic/ProgrammerTemplate.h"

#include "compile/logic/AsciiCase.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace build {
namespace {

// `placeholder` comes with its braces and in upper case, so a new name must be added here in that
// form. The two DOS path callbacks run only in their own branches, and an unset one gives an empty
// value instead of a call on an empty std::function.
std::string valueOf(const std::string& placeholder, const ProgrammerPlaceholders& values)
{
    if (placeholder == "{FILENAMEWINPATH}")
        return values.fileNameWinPath;
    if (placeholder == "{FILENAMEDOSPATH}")
        return values.fileNameDosPath ? values.fileNameDosPath() : std::string();
    if (placeholder == "{HEXFILEWINPATH}")
        return values.hexFileWinPath;
    if (placeholder == "{HEXFILEDOSPATH}")
        return values.hexFileDosPath ? values.hexFileDosPath() : std::string();
    if (placeholder == "{DEVICENAME}")
        return values.deviceName;
    if (placeholder == "{DEVICENAMELOWER}")
        return asciiLower(values.deviceName);
    if (placeholder == "{SERIALPORT}")
        return values.serialPort;
    return {};
}

// The expanded text, and which of its characters came from a value.
struct Marked {
    std::string text;
    std::vector<bool> fromValue;
};

Marked expandMarked(std::string_view options, const ProgrammerPlaceholders& values)
{
    Marked result;
    // Text and flags grow together here, which keeps fromValue exactly as long as text;
    // splitCommandLine is given the two as a pair.
    const auto append = [&result](std::string_view text, bool fromValue) {
        result.text.append(text);
        result.fromValue.insert(result.fromValue.end(), text.size(), fromValue);
    };
    std::size_t at = 0;
    while (at < options.size()) {
        const std::size_t open = options.find('{', at);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = options.find('}', open + 1);
        // `at` has not moved yet, so the append after the loop copies everything from there,
        // including the unmatched brace.
        if (close == std::string_view::npos)
            break;
        append(options.substr(at, open - at), false);
        // The name runs from the first "{" to the nearest "}". In "{{DeviceName}" it is therefore
        // "{{DEVICENAME}", which is unknown and gives nothing.
        append(valueOf(asciiUpper(options.substr(open, close - open + 1)), values), true);
        at = close + 1;
    }
    append(options.substr(std::min(at, options.size())), false);
    return result;
}

} // namespace

std::string expandTemplate(std::string_view options, const ProgrammerPlaceholders& values)
{
    return expandMarked(options, values).text;
}

ExpandedOptions expandOptions(std::string_view options, const ProgrammerPlaceholders& values)
{
    Marked marked = expandMarked(options, values);
    // The words must be made before the text is moved into the result, since the split still reads
    // it.
    std::vector<std::string> words = splitCommandLine(marked.text, marked.fromValue);
    return {std::move(marked.text), std::move(words)};
}

std::string hexFilePath(std::string_view documentPath, std::string_view separators)
{
    const std::size_t slash = documentPath.find_last_of(separators);
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    // Only the last extension is the document's type: blink.v2.pbp compiles to blink.v2.hex.
    const std::size_t dot = documentPath.rfind('.');
    // A dot before the file name belongs to a folder: in "/a.b/blink" the dot is at 2 and the name
    // starts at 5, so the result is "/a.b/blink.hex".
    if (dot == std::string_view::npos || dot < nameStart)
        return std::string(documentPath) + ".hex";
    return std::string(documentPath.substr(0, dot + 1)) + "hex";
}

std::string trimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // This search cannot fail, because a character other than a blank was found above.
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

} // namespace build
