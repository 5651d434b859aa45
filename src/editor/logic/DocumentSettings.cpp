#include "editor/logic/DocumentSettings.h"

namespace settings {

namespace {

std::string defaultSourceFolder()
{
    // Elsewhere the program may run from a build folder, which a clean deletes with the user's files in it.
    return platform::isWindows ? platform::programDirectoryOr(platform::documentsDirectory)
                               : platform::documentsDirectory();
}

} // namespace

std::string sourceCodePath()
{
    // An empty value names no folder: the untitled documents would go to the root.
    const std::string folder = read(Startup, SourceCodePath, "");
    return folder.empty() ? defaultSourceFolder() : folder;
}

std::string lastFile()
{
    return read(Startup, LastFile, sourceCodePath() + platform::separator() + "Untitled.pbp");
}

bool autoComplete()
{
    const std::string text = read(Startup, AutoComplete, "0");
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    std::size_t digits = first;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == first || text.find_first_not_of(" \t", digits) != std::string::npos)
        return false;
    return text.find_first_not_of('0', first) < digits;
}

std::string autoCompleteText(bool on)
{
    return on ? "1" : "0";
}

std::string fontName()
{
    return read(ViewFont, FontName, "Courier");
}

} // namespace settings
