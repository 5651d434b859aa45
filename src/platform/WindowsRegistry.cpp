#include "platform/Registry.h"

#include "platform/WindowsText.h"

namespace platform {

std::optional<std::string> machineRegistryValue(const std::string& keyName, const std::string& valueName)
{
    // Read access only: full access to a local-machine key is refused to every user who is not an
    // administrator, and nothing here writes.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, toWide(keyName).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    wchar_t buffer[1024] = {};
    DWORD type = 0;
    DWORD bytes = sizeof(buffer) - sizeof(wchar_t);
    const LONG rc =
        RegQueryValueExW(key, toWide(valueName).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    // The text ends at its first NUL; the buffer's last character stays NUL even for a value that
    // was stored without one.
    return toUtf8(std::wstring(buffer));
}

} // namespace platform
