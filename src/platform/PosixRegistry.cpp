/*
 * Answers every registry read with nothing, whatever key or value is asked for.
 */
#include "platform/Registry.h"

namespace platform {

std::optional<std::string> machineRegistryValue(const std::string&, const std::string&)
{
    return std::nullopt;
}

} // namespace platform
