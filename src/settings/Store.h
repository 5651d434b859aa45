#pragma once
// The settings store as every layer uses it: text values addressed by section and key under the
// program's name, read with a default at the moment of use and never cached. The keys themselves
// live with the layer that owns them.

#include "platform/Platform.h"

#include <optional>
#include <string>
#include <vector>

namespace settings {

inline constexpr const char* Startup = "Startup";
inline constexpr const char* ViewColors = "ViewColors";
inline constexpr const char* ViewFont = "ViewFont";

std::string read(const char* section, const char* key, const std::string& defaultValue);

// Several keys stored together, as the shut-down stores its state: all of them or none. Returns
// nothing on success, else why the store could not be written (the system's error text, naming no
// file: the caller names it).
using Write = platform::SettingWrite;
std::optional<std::string> writeAll(const std::vector<Write>& writes);
// Whether the store can keep the write as it is (see platform::settingStorable).
bool storable(const Write& write);
// One key: writeAll of that key alone. False when it could not be stored.
bool write(const char* section, const char* key, const std::string& value);

// The number in a settings text, or nothing when the text is not a number (blanks around it are
// allowed; a fraction rounds half to even, as the classic Basic integer conversion does).
std::optional<long long> toInteger(const std::string& text);
// The leading number of a text, 0 when it has none ("12abc" reads 12).
double leadingNumber(const std::string& text);

// The program directory followed by `name` ("\PBPW.EXE" on Windows, "/PBPW.EXE" elsewhere).
std::string besideProgram(const std::string& name);

} // namespace settings
