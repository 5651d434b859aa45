#pragma once
// The programmers Linux PIC users run, as presets for the Programmer Options dialog, and what
// their exit statuses mean. A preset is not stored: the program a path names is matched by its file
// name, so a path typed by hand gets the same meanings as one a preset filled in.

#include <optional>
#include <string>
#include <string_view>

namespace build {

// What exit status `status` of the programmer at `programPath` means, where its preset knows
// (pk2cmd's 5: "voltage error"); nothing for an unknown program or status.
std::optional<std::string> programmerExitMeaning(std::string_view programPath, int status);

} // namespace build
