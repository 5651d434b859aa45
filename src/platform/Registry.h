#pragma once
// Registry reads under the local-machine root (Windows only).

#include <optional>
#include <string>

namespace platform {

// The text of value `valueName` under HKEY_LOCAL_MACHINE\`keyName`; nothing when the key cannot be
// opened or the value read, and always nothing on systems without a registry.
std::optional<std::string> machineRegistryValue(const std::string& keyName, const std::string& valueName);

} // namespace platform
