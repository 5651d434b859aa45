/*
 * Builds a recent file's settings key: 2 gives "File2".
 */
#include "app/logic/ShellSettings.h"

namespace settings {

std::string recentFileKey(int k)
{
    return "File" + std::to_string(k);
}

} // namespace settings
