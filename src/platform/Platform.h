#pragma once
// The operating system as the rest of the program sees it: one interface in standard C++ types,
// with a POSIX implementation (PosixPlatform.cpp, PosixSettings.cpp) and a Win32 one
// (WindowsPlatform.cpp, WindowsSettings.cpp).

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The system this copy is built for, for the few choices that differ between the two sides; as a
// constant, both branches of a choice are compiled on either side.
#ifdef _WIN32
inline constexpr bool isWindows = true;
#else
inline constexpr bool isWindows = false;
#endif

// The character that ends a folder name in a native path, and every character a path may use for it.
inline constexpr char pathSeparator = isWindows ? '\\' : '/';
inline constexpr const char* pathSeparators = isWindows ? "\\/" : "/";

// True when two names that differ only in letter case name one file.
inline constexpr bool namesIgnoreCase = isWindows;

// Per-user settings addressed by application name, section and key. Every call goes to the store;
// nothing is cached, so a value written by one window is what the next reader sees. Values are kept
// verbatim: what a user wrote after the "=" is what a read returns.
//
// Linux: an INI file, $XDG_CONFIG_HOME/<app>/<app>.ini (~/.config when unset), one [section] each.
// Windows: HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<app>\<section>.
// RAVELIN_SETTINGS names another INI file instead, on either system (tests use it).
std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue);

struct SettingWrite {
    std::string section;
    std::string key;
    std::string value;
};
// Stores every write together. The INI file is replaced in one step, so it holds all of them or
// none; the registry takes them one by one. Returns nothing on success, else the system's reason
// ("Permission denied"), which names no file: the caller does.
std::optional<std::string> saveSettings(const std::string& app, const std::vector<SettingWrite>& writes);
// Whether the store of `app` keeps the write and gives it back as written; an INI file cannot hold
// a line break (IniText's iniStorable), the registry holds any text.
bool settingStorable(const std::string& app, const SettingWrite& write);

// Where the INI file of `app` lives (the registry path on Windows); for the README and messages.
std::string settingsLocation(const std::string& app);

// The folder that holds the running executable, without a trailing separator.
std::string programDirectory();

// The user's documents folder (on Linux the XDG documents folder, ~/Documents unless
// user-dirs.dirs names another), created when missing.
std::string documentsDirectory();

// True when `folder` exists and this user cannot create files in it: a program installed under
// /usr or Program Files, or one on a read-only mount. A folder that does not exist is not one.
bool isReadOnlyFolder(const std::string& folder);

// The program's folder where this user may write into it; otherwise `elsewhere()`, the per-user
// folder that stands in for it.
std::string programDirectoryOr(std::string (*elsewhere)());

// Tests run the windows from a test binary: this makes programDirectory() answer `dir` instead
// (an empty text restores the real answer).
void setProgramDirectoryForTesting(const std::string& dir);

// The executable's file name without its extension: the settings' application name.
std::string applicationName();

// Before the toolkit reads its own options from the arguments, takes out those that are documents
// whatever they look like: on POSIX systems an argument that names an existing file, and every
// argument after "--" ("--" itself is dropped). `argv` keeps the program's name and the others, in
// order, for the toolkit. Windows takes its one document from the whole command line and leaves
// the arguments alone.
void takeDocumentArguments(int& argc, char** argv);

// The documents named on the command line that started the program, in order, each made
// absolute against the working directory; empty when none. POSIX: one path per argument, as the
// shell or a desktop launcher passes them, byte for byte: those takeDocumentArguments took out and
// those of `argv` that the toolkit left after its options. Windows: the whole text after the
// program's name, as typed, is one path (a text in quotes is taken with its quotes, as it stands).
std::vector<std::string> commandLineDocuments(int argc, char** argv);

// The value of an environment variable in UTF-8; nothing when it is not set.
std::optional<std::string> environmentValue(const std::string& name);

// The folders of PATH in order, split at the system's list separator (";" on Windows, ":"
// elsewhere); an empty entry stays empty.
std::vector<std::string> searchPathFolders();

// The program a start runs for `name`, the one look-up for every program the user or the system
// names. A name with a folder in it is a path: itself, when it names a regular file. A bare name is
// looked up on PATH: the first folder (empty entries skipped) that holds a regular file of that
// name, joined with the name. Nothing when none does or `name` is empty. Whether the file may be
// run is for the start to report, with the system's reason.
std::optional<std::string> findProgram(const std::string& name);

// The native directory separator as text ("\\" on Windows, "/" elsewhere).
std::string separator();

// Asks the desktop to open a document, folder, program or web/mail address. Returns false when
// the desktop reports that it cannot (the caller shows the message).
bool shellOpen(const std::string& address);

} // namespace platform
