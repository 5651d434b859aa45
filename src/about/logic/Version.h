#pragma once
// The program's version, taken once from the CMake project's version. Every text that names the
// version (the About box, the help addresses) reads it from here.

#include "components/logic/ProgramVersion.h"

#include <string>

namespace about {

// The edition's name: the About box shows it, and it is the program's message title.
inline constexpr const char* EditionName = "Tallowby Lite";

using components::ProgramVersion;

inline const ProgramVersion programVersion = components::programVersion();

// "Version: 1.7 Build: 1" for major 1, minor 7 and revision 1.
std::string versionText(const ProgramVersion& version);

} // namespace about
