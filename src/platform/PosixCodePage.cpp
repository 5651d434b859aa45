/*
 * Hands back UTF-8 text unchanged, so the conversion always yields a value.
 */
#include "platform/CodePage.h"

namespace platform {

std::optional<std::string> ansiCodePageText(const std::string& utf8)
{
    return utf8;
}

} // namespace platform
