#include "platform/Platform.h"
#include "platform/PlatformDetail.h"

namespace platform {
namespace {

std::string& programDirectoryOverride()
{
    static std::string dir;
    return dir;
}

} // namespace

void setProgramDirectoryForTesting(const std::string& dir)
{
    programDirectoryOverride() = dir;
}

std::string programDirectory()
{
    if (!programDirectoryOverride().empty())
        return programDirectoryOverride();
    return nativeProgramDirectory();
}

} // namespace platform
