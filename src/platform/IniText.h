#pragma once
// The settings file's text, read and edited the way a user who wrote it by hand expects: nothing is
// unescaped, unquoted or reformatted, and an edit touches only the line of its own key.
//
// A line "[name]" (blanks before "[" allowed; the name is trimmed) starts a section; a line whose
// first non-blank character is ";" or "#" is a comment; any other line with an "=" is a key line:
// the key is the text before the first "=" with blanks and tabs trimmed from both sides, the value
// is everything after it to the line's end, exactly. A carriage return before the line feed ends
// the line and is not part of the value. Sections and keys match in any letter case (ASCII); when a
// key appears twice in a section, the first one counts. Lines before the first section and lines
// that are none of the above are kept and never matched.

#include "platform/Platform.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The value of `key` in `section`, or nothing when the text does not hold it.
std::optional<std::string> iniValue(std::string_view text, std::string_view section, std::string_view key);

// Whether the write can be kept on one line and read back as it was: no line break anywhere; a
// section without "]" and a key without "=", neither empty nor padded with blanks, and a key that
// does not begin like a section or a comment.
bool iniStorable(const SettingWrite& write);

// The text with each write applied in turn. An existing key keeps its line up to the "=" and gets
// the new value; a new key goes after the last key line of its section (after the header when the
// section has none); a new section goes at the end of the text, after a blank line. Added lines end
// the way the text's first line does (CRLF or LF). Every other byte stays as it was. Writes that are
// not storable are the caller's to refuse; they are applied as given.
std::string iniWithValues(std::string_view text, const std::vector<SettingWrite>& writes);

} // namespace platform
