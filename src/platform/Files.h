#pragma once
// Reading and replacing a document's file, with the operating system's own reasons when it fails.
// Paths are UTF-8 on Windows and the system's 8-bit form elsewhere (what QFile::encodeName gives).

#include <filesystem>
#include <string>

namespace platform {

// A UTF-8 path in the standard library's path type. Its constructor from std::string reads the
// ANSI code page on Windows, which would turn a letter outside it into another name.
inline std::filesystem::path fileSystemPath(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// What a path names, after following symbolic links.
enum class FileKind { Missing, Regular, Directory, Device, Pipe, Socket, Other };

// Why a file could not be read or written.
enum class FileFault { None, NotFound, Denied, Other };

struct FileResult {
    FileKind kind = FileKind::Missing;
    FileFault fault = FileFault::None;
    std::string reason; // the system's error text; empty when there is none (a kind mismatch)
    std::string bytes;  // what was read

    // A path refused for what it names, before anything was opened.
    static FileResult notAFile(FileKind kind) { return {kind, FileFault::Other, {}, {}}; }
};

// Why the operation failed, in words: the system's error text, or what the path names instead of a
// regular file ("it is a folder", ...).
std::string reasonText(const FileResult& result);

// Reads a regular file whole. Anything else fails without being read: a folder, a device, a named
// pipe or a socket is refused by its kind, and nothing here waits for a pipe's writer.
FileResult readRegularFile(const std::string& path);

// The checks of readRegularFile without the read: whether the path names a regular file that opens
// for reading, and the same fault when it does not.
FileResult probeRegularFile(const std::string& path);

// Replaces the file's bytes atomically: they are written to a new file in the same folder, which
// then takes the old one's place, so that on any failure the old file is as it was. The path may
// name a symbolic link (its target is replaced); a path that names something other than a regular
// file is refused by its kind. A new file gets the permissions new files get; a replaced one keeps
// its own.
FileResult replaceFile(const std::string& path, const std::string& bytes);

} // namespace platform
