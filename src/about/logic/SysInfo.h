#pragma once
// Which system information program the About box's System Info button starts. Windows finds it
// through two registry values; Linux takes the first installed program of a list in the settings.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace about {

inline constexpr const char* SysInfoPrograms = "SysInfoPrograms"; // section Startup
inline constexpr const char* SysInfoProgramsDefault = "hardinfo2 hardinfo gnome-system-monitor ksysinfo";
inline constexpr const char* SysInfoUnavailable = "System Information Is Unavailable At This Time";

// The list as the settings hold it: program names (or paths) separated by blanks.
std::string sysInfoPrograms();
std::vector<std::string> programWords(const std::string& list);

// A local-machine registry value (key name, value name), nothing when it cannot be read.
using RegistryLookup = std::function<std::optional<std::string>(const std::string&, const std::string&)>;
using FileExists = std::function<bool(const std::string&)>;
// Finds the installed program of a name: its full path, or nothing.
using ProgramFinder = std::function<std::optional<std::string>(const std::string&)>;

// The registry's program: the MSINFO tool's PATH value, else the shared tools' MSINFO folder
// followed by "\MSINFO32.EXE" when that file exists.
std::optional<std::string> registeredSysInfo(const RegistryLookup& lookup, const FileExists& exists);

// The first program of the list that the finder knows.
std::optional<std::string> firstInstalled(const std::vector<std::string>& programs, const ProgramFinder& find);

} // namespace about
