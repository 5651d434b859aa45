#include "editor/logic/DocumentSettings.h"

namespace settings {

std::string sourceCodePath()
{
    return read(Startup, SourceCodePath, platform::programDirectoryOr(platform::documentsDirectory));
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
