#pragma once
// What the two platform implementations share with the common part.

#include <string>

namespace platform {

// The folder of the running executable, as the operating system tells it.
std::string nativeProgramDirectory();

} // namespace platform
