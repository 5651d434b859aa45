/*
 * Lists drive roots and the contents of folders through the wide Win32 calls, handing names back
 * as UTF-8. Both folder listings search for everything under the folder and drop the "." and ".."
 * entries. They differ in what they keep and in how they report a folder that cannot be searched:
 * listFolder returns nothing, while folderNames returns an empty list.
 */
#include "platform/Disks.h"
#include "platform/WindowsText.h"

#include <windows.h>

#include <cwchar>

namespace platform {

std::vector<std::string> driveList()
{
    std::vector<std::string> drives;
    // With no buffer the call returns the size needed, closing NUL included: "C:\" and "D:\" take
    // 4 + 4 + 1 = 9 characters.
    const DWORD length = GetLogicalDriveStringsW(0, nullptr);
    if (length == 0)
        return drives;
    std::wstring buffer(length, L'\0');
    const DWORD written = GetLogicalDriveStringsW(length, buffer.data());
    // The roots come one after another, each ended by a NUL, the list by another.
    for (const wchar_t* root = buffer.c_str(); written != 0 && *root != L'\0'; root += std::wcslen(root) + 1)
        drives.push_back(toUtf8(root));
    return drives;
}

std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder)
{
    // The search wants a pattern, not a folder: "C:\Data" becomes "C:\Data\*", and "C:\" becomes
    // "C:\*" without a doubled backslash.
    std::wstring pattern = toWide(folder);
    if (pattern.empty() || pattern.back() != L'\\')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::vector<FolderEntry> entries;
    // FindFirstFileW has already filled `found`, so the entry is handled before the next one is
    // fetched.
    do {
        const std::wstring name = found.cFileName; // the text up to the first NUL
        if (name == L"." || name == L"..")
            continue;
        FolderEntry entry;
        entry.name = toUtf8(name);
        entry.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Junctions and folder links lead elsewhere, possibly back up the tree: never followed.
        entry.isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

std::vector<std::string> folderNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::wstring pattern = toWide(folder);
    if (pattern.empty() || pattern.back() != L'\\')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    // Only names are needed here, so the basic level leaves out the short 8.3 names and the large
    // fetch asks for bigger batches, which helps in big folders.
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(toUtf8(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

} // namespace platform
