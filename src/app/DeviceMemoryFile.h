#pragma once
// The device last chosen for each file, read from and written to its file in the per-user data
// folder at the moment it is needed (app/logic/DeviceMemory.h has its form).

#include <QString>

#include <optional>
#include <string>

namespace app {

QString deviceMemoryFile();
// The device last chosen for the file at `path` (a normal path), if any.
std::optional<std::string> rememberedDeviceForFile(const QString& path);
// Remembers `device` for the file at `path`; the file is replaced atomically. A memory that cannot
// be written is a comfort lost, not a fault the user is told about: the choice still holds now.
void rememberDeviceForFile(const QString& path, const std::string& device);

} // namespace app
