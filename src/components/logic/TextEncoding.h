#pragma once
// The two encodings a source file is shown in: UTF-8 when its bytes are valid UTF-8, else
// Windows-1252, the code page these sources are written in. The editor always holds UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace components {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Every byte has a character: the five the code page leaves undefined (0x81 0x8D 0x8F 0x90 0x9D)
// become the control characters of the same number, so that encoding gives them back unchanged.
std::string windows1252ToUtf8(std::string_view bytes);

// Nothing when the text holds a character that has no Windows-1252 byte (or is not UTF-8).
std::optional<std::string> utf8ToWindows1252(std::string_view utf8);

} // namespace components
