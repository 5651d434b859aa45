#include "platform/Paths.h"

#include "platform/Platform.h"
#include "platform/WindowsText.h"

#include <shlobj.h>
#include <windows.h>

#include <vector>

namespace platform {

std::optional<std::string> shortPathName(const std::string& path)
{
    const std::wstring wide = toWide(path);
    // The classic 255-character buffer is too small for some paths; the call tells the size it needs.
    std::vector<wchar_t> buffer(256);
    DWORD length = GetShortPathNameW(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetShortPathNameW(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    }
    if (length == 0 || length >= buffer.size())
        return std::nullopt;
    return toUtf8(std::wstring(buffer.data(), length));
}

std::string userDataDirectory()
{
    wchar_t* base = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &base)))
        folder = base;
    CoTaskMemFree(base);
    if (folder.empty()) {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        folder = temp;
        while (!folder.empty() && folder.back() == L'\\')
            folder.pop_back();
    }
    folder += L"\\" + toWide(applicationName());
    CreateDirectoryW(folder.c_str(), nullptr);
    return toUtf8(folder);
}

} // namespace platform
