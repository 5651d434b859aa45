#pragma once
// The device last chosen for each file, kept in the per-user data folder: one line a file, the
// device's name, a tab and the file's normal path, the oldest first. Only the newest
// DeviceMemoryLimit files are kept. The source files themselves are never touched for it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

inline constexpr std::size_t DeviceMemoryLimit = 1000;

struct RememberedDevice {
    std::string path;
    std::string device;
};

// The entries of the file's bytes, oldest first. A line that is no entry is passed over; a path
// named twice keeps its later entry.
std::vector<RememberedDevice> parseDeviceMemory(const std::string& bytes, bool ignoreCase);
std::string renderDeviceMemory(const std::vector<RememberedDevice>& entries);

// The device remembered for `path`, if any.
std::optional<std::string> recallDevice(const std::vector<RememberedDevice>& entries, const std::string& path,
                                        bool ignoreCase);

// `device` becomes the newest entry for `path`; past the limit the oldest go. False (and nothing
// changed) when the entry cannot be kept in the file's form: an empty path or name, or one with a
// tab or a line break in it.
bool rememberDevice(std::vector<RememberedDevice>& entries, const std::string& path, const std::string& device,
                    bool ignoreCase);

} // namespace app
