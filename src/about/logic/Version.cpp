/*
 * Formats a version for display from its major, minor and revision numbers.
 */
#include "about/logic/Version.h"

namespace about {

std::string versionText(const ProgramVersion& version)
{
    return "Version: " + std::to_string(version.major) + "." + std::to_string(version.minor) +
           " Build: " + std::to_string(version.revision);
}

} // namespace about
