#pragma once
// Running a short helper program to its end and reading what it prints (POSIX systems, where the
// Windows programs' helpers run through Wine).

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Runs `program` (a path, or a name looked up on PATH) with `arguments`, no shell in between, and
// returns its standard output once it has ended. Its input is empty and its error output goes
// nowhere. Nothing when it cannot start, ends with a failure status, or runs longer than
// `timeoutSeconds` (it is then stopped).
std::optional<std::string> programOutput(const std::string& program, const std::vector<std::string>& arguments,
                                         int timeoutSeconds);

} // namespace platform
