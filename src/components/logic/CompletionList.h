#pragma once
// The part of a completion list that the editor control shows for a typed start of a word.

#include <string>
#include <string_view>

namespace components {

// The entries of `list` (joined by `separator`) that start with `typed`, letter case ignored (ASCII),
// in the list's order and joined the same way; the whole list when nothing was typed.
std::string completionsStartingWith(std::string_view list, char separator, std::string_view typed);

} // namespace components
