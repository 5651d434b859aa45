/*
 * The memory is never held between calls: a lookup reads and parses the whole file afresh, and a
 * change reads it, edits the entries and replaces the file. Paths are brought to their normal
 * native form before they serve as keys, and the platform decides whether letter case counts.
 */
#include "app/DeviceMemoryFile.h"

#include "app/logic/DeviceMemory.h"
#include "components/NativePath.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

std::vector<RememberedDevice> readMemory()
{
    const platform::FileResult read = platform::readRegularFile(components::nativePath(deviceMemoryFile()));
    // A file that cannot be read, such as one not yet made, counts as an empty memory.
    if (read.fault != platform::FileFault::None)
        return {};
    return parseDeviceMemory(read.bytes, platform::namesIgnoreCase);
}

} // namespace

QString deviceMemoryFile()
{
    return components::pathFromNative(platform::userDataDirectory()) + QStringLiteral("/file-devices");
}

std::optional<std::string> rememberedDeviceForFile(const QString& path)
{
    return recallDevice(readMemory(), components::nativePath(components::normalPath(path)), platform::namesIgnoreCase);
}

void rememberDeviceForFile(const QString& path, const std::string& device)
{
    std::vector<RememberedDevice> entries = readMemory();
    const std::string key = components::nativePath(components::normalPath(path));
    // The stored path must match letter for letter, so another spelling goes on to rememberDevice
    // even where case is ignored.
    if (recallDevice(entries, key, platform::namesIgnoreCase) == device && !entries.empty() &&
        entries.back().device == device && entries.back().path == key)
        return; // already the newest entry
    if (!rememberDevice(entries, key, device, platform::namesIgnoreCase))
        return;
    const QString file = deviceMemoryFile();
    if (!QDir().mkpath(QFileInfo(file).path()))
        return;
    platform::replaceFile(components::nativePath(file), renderDeviceMemory(entries));
}

} // namespace app
