/*
 * Turns the build's three version macros into a value, and a version into digits without
 * separators: 1.12.3 gives "1123".
 */
#include "components/logic/ProgramVersion.h"

#include "ravelin/Version.h"

namespace components {

ProgramVersion programVersion()
{
    return {RAVELIN_VERSION_MAJOR, RAVELIN_VERSION_MINOR, RAVELIN_VERSION_PATCH};
}

std::string versionDigits(const ProgramVersion& version)
{
    return std::to_string(version.major) + std::to_string(version.minor) + std::to_string(version.revision);
}

} // namespace components
