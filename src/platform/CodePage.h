#pragma once
// Text for programs that read the system's 8-bit code page rather than UTF-8: the command
// interpreter reads a batch file in the ANSI code page.

#include <optional>
#include <string>

namespace platform {

// The UTF-8 text in the ANSI code page (Windows). Nothing when a character has no form there: a
// best-fit or "?" stand-in would name another file, so the caller refuses the text instead. Other
// systems have no such code page and get the text as it is.
std::optional<std::string> ansiCodePageText(const std::string& utf8);

} // namespace platform
