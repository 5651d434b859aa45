/*
 * Resolves and compares paths, finds the user's folders and tests whether a folder refuses new
 * files. The path calls try a fixed buffer first and repeat once with the size the system asks
 * for. The data folder falls back to the temporary folder, and the documents folder falls back to
 * the data folder.
 */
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
    // On success the length leaves out the NUL and is below the buffer size; otherwise it is the
    // size needed. A need of 300 fails the first 256, the buffer grows to 301, and the second call
    // returns 299.
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetShortPathNameW(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    }
    if (length == 0 || length >= buffer.size())
        return std::nullopt;
    return toUtf8(std::wstring(buffer.data(), length));
}

// Makes a path absolute against the current directory and resolves "." and ".." without checking
// that the file exists. When the system cannot do it, the path comes back unchanged.
std::string normalPath(const std::string& path)
{
    if (path.empty())
        return path;
    const std::wstring wide = toWide(path);
    std::vector<wchar_t> buffer(MAX_PATH);
    DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    }
    if (length == 0 || length >= buffer.size())
        return path;
    return toUtf8(std::wstring(buffer.data(), length));
}

bool sameFile(const std::string& a, const std::string& b)
{
    // Windows file names ignore letter case; the letters A to Z are folded, as elsewhere here.
    const auto upper = [](std::string text) {
        for (char& c : text)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        return text;
    };
    // This compares names, not files on disk: "C:\Tmp\..\a.txt" and "c:\A.TXT" both become
    // "C:\A.TXT", but a link and its target stay different.
    return upper(normalPath(a)) == upper(normalPath(b));
}

namespace {

// Returns the folder's path, created if missing, or an empty string on failure, which callers take
// as the sign to fall back.
std::wstring knownFolder(REFKNOWNFOLDERID id)
{
    wchar_t* base = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &base)))
        folder = base;
    // The buffer is the caller's to free even when the call failed; freeing null does nothing.
    CoTaskMemFree(base);
    return folder;
}

} // namespace

std::string userDataDirectory()
{
    std::wstring folder = knownFolder(FOLDERID_LocalAppData);
    if (folder.empty()) {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        folder = temp;
        // GetTempPathW ends its path with a backslash, and the next step adds its own.
        while (!folder.empty() && folder.back() == L'\\')
            folder.pop_back();
    }
    folder += L"\\" + toWide(applicationName());
    // The result is not looked at: the folder usually exists already, and the path is returned
    // even if it could not be made.
    CreateDirectoryW(folder.c_str(), nullptr);
    return toUtf8(folder);
}

std::string documentsDirectory()
{
    const std::wstring folder = knownFolder(FOLDERID_Documents);
    return folder.empty() ? userDataDirectory() : toUtf8(folder);
}

bool isReadOnlyFolder(const std::string& folder)
{
    const std::wstring wide = toWide(folder);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // A path that is missing or is no folder counts as not read-only.
    if (wide.empty() || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // The folder's access list decides, and only an attempt shows it: a probe file, gone on close.
    const std::wstring probe = wide + L"\\~ravelin" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    // CREATE_NEW fails rather than open an existing file, so no file of that name is overwritten
    // or deleted on close.
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    const DWORD error = GetLastError();
    // Other errors, such as a full disk, say nothing about permission and give false.
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

} // namespace platform
