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

std::string fontName()
{
    return read(ViewFont, FontName, "Courier");
}

} // namespace settings
