/*
 * Turns the stored compiler type into the mode: zero or unreadable text gives true, another number
 * false.
 */
#include "compile/logic/BuildConfig.h"

#include "settings/Store.h"

namespace build {

bool pbpModeFromCompilerType(const std::string& compilerType)
{
    const auto value = settings::toInteger(compilerType);
    return !value || *value == 0;
}

} // namespace build
