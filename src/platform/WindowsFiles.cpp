/*
 * Reads, probes and replaces regular files, turning Win32 errors into a FileResult with a kind, a
 * fault and the system's text. Reading and probing share one path that checks the attributes,
 * opens the file and asks for the handle's type before any byte is read. Replacing writes a
 * temporary file in the target's folder, flushes and closes it, and only then puts it in the
 * target's place, so a failed write leaves the old contents alone.
 */
#include "platform/Files.h"

#include "platform/WindowsText.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

// `kind` is what the caller knows about the path so far; a not-found error overrides it with
// Missing.
FileResult failure(DWORD error, FileKind kind = FileKind::Regular)
{
    FileResult result;
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    result.kind = missing ? FileKind::Missing : kind;
    if (missing)
        result.fault = FileFault::NotFound;
    else if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT || error == ERROR_SHARING_VIOLATION)
        result.fault = FileFault::Denied;
    else
        result.fault = FileFault::Other;
    result.reason = systemErrorText(error);
    return result;
}

FileKind kindOf(HANDLE file)
{
    switch (GetFileType(file)) {
    case FILE_TYPE_DISK:
        return FileKind::Regular;
    case FILE_TYPE_CHAR:
        return FileKind::Device;
    case FILE_TYPE_PIPE:
        return FileKind::Pipe;
    default:
        return FileKind::Other;
    }
}

// Owns one file handle and closes it on every way out of a scope. INVALID_HANDLE_VALUE marks it as
// empty.
class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return m_handle; }
    // Closes early so that the caller can see a failure, which the destructor cannot report. The
    // handle is then marked empty, or the destructor would close it a second time.
    bool close()
    {
        const bool closed = CloseHandle(m_handle) != 0;
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

// The checks of a read, and with `withBytes` the read itself.
FileResult readRegular(const std::string& utf8Path, bool withBytes)
{
    const std::wstring path = toWide(utf8Path);
    // Folders are sorted out before the open, because CreateFileW without backup semantics refuses
    // them with an access error, which would be reported as Denied.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return failure(GetLastError(), FileKind::Other);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileResult::notAFile(FileKind::Directory);
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return failure(GetLastError());
    // A console, a printer port or a pipe is refused before a read could wait on it.
    if (const FileKind kind = kindOf(file.get()); kind != FileKind::Regular)
        return FileResult::notAFile(kind);

    FileResult result;
    result.kind = FileKind::Regular;
    // A probe ends here, having shown that the file can be opened for reading.
    if (!withBytes)
        return result;
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        DWORD got = 0;
        // An error midway returns a fresh failure result, so the bytes read until then are
        // dropped. Success with zero bytes is the end of the file.
        if (!ReadFile(file.get(), chunk.data(), DWORD(chunk.size()), &got, nullptr))
            return failure(GetLastError());
        if (got == 0)
            break;
        result.bytes.append(chunk.data(), got);
    }
    return result;
}

} // namespace

FileResult readRegularFile(const std::string& utf8Path)
{
    return readRegular(utf8Path, true);
}

FileResult probeRegularFile(const std::string& utf8Path)
{
    return readRegular(utf8Path, false);
}

FileResult replaceFile(const std::string& utf8Path, const std::string& bytes)
{
    const std::wstring path = toWide(utf8Path);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // Only a missing file counts as a new one. A missing folder gives ERROR_PATH_NOT_FOUND and
    // fails here, before a temporary file is tried.
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND)
        return failure(GetLastError(), FileKind::Other);
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FileResult::notAFile(FileKind::Directory);

    // The temporary file goes beside the target so that the last step stays on one volume. A bare
    // "a.txt" uses ".", and "C:\x\a.txt" uses "C:\x".
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
    wchar_t temp[MAX_PATH + 1] = {};
    // With the number 0 the call picks an unused name and creates the file, which reserves the
    // name.
    if (!GetTempFileNameW(folder.c_str(), L"rav", 0, temp))
        return failure(GetLastError());
    // The error arrives as an argument, so it is read before DeleteFileW can change the last
    // error.
    const auto fail = [&temp](DWORD error) {
        DeleteFileW(temp);
        return failure(error);
    };
    {
        Handle file(CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.get() == INVALID_HANDLE_VALUE)
            return fail(GetLastError());
        std::size_t done = 0;
        while (done < bytes.size()) {
            DWORD wrote = 0;
            // WriteFile counts in a DWORD, so the size is capped at 1 MiB a turn before the cast;
            // `done` advances by what was really written.
            const DWORD want = DWORD(std::min<std::size_t>(bytes.size() - done, 1u << 20));
            if (!WriteFile(file.get(), bytes.data() + done, want, &wrote, nullptr) || wrote == 0)
                return fail(GetLastError());
            done += wrote;
        }
        // The bytes should reach the disk before the target's name leads to them.
        if (!FlushFileBuffers(file.get()))
            return fail(GetLastError());
        // The handle shares access with nobody, so it has to be closed before the file can be
        // moved into place.
        if (!file.close())
            return fail(GetLastError());
    }
    // ReplaceFile keeps the old file's attributes and permissions on the new one.
    const bool placed =
        exists ? ReplaceFileW(path.c_str(), temp, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
               : MoveFileExW(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!placed)
        return fail(GetLastError());
    FileResult result;
    result.kind = FileKind::Regular;
    return result;
}

} // namespace platform
