/*
 * Settles the PBP or PBC dialect from one settings text through settings::toInteger.
 */
#include "workspace/logic/Dialect.h"

#include "settings/Store.h"

namespace workspace {

bool pbpModeFromCompilerType(const std::string& compilerType)
{
    const auto value = settings::toInteger(compilerType);
    return !value || *value == 0;
}

} // namespace workspace
