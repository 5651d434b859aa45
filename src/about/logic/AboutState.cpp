/*
 * Defines the one shared compiler version line, without a value at start.
 */
#include "about/logic/AboutState.h"

namespace about {

std::optional<std::string> PBPVersion;

} // namespace about
