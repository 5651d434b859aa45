#pragma once
// What the two platform implementations share with the common part.

#include <string>

namespace platform {

// The folder of the running executable, as the operating system tells it.
std::string nativeProgramDirectory();

// A command-line path made absolute against `workingDirectory`, as each system writes paths. A
// path that is already absolute, or a working directory that is unknown (empty), leaves it as it is.
std::string posixAbsolutePath(const std::string& path, const std::string& workingDirectory);
std::string windowsAbsolutePath(const std::string& path, const std::string& workingDirectory);

} // namespace platform
