/*
 * Reads and saves settings in a file on disk, leaving the text's syntax to IniText and the file
 * access to readRegularFile and replaceFile. A save checks every write, then the file's
 * permissions, then reads the current text, edits it in memory and replaces the file, so a refusal
 * before that last step leaves the file untouched. Errors travel as text, and an empty optional
 * means success.
 */
#include "platform/IniFile.h"
#include "platform/Files.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

std::optional<std::string> readWholeFile(const std::string& path, std::string& text)
{
    text.clear();
    FileResult read = readRegularFile(path);
    if (read.fault == FileFault::NotFound)
        return std::nullopt;
    if (read.fault != FileFault::None)
        return reasonText(read);
    text = std::move(read.bytes);
    return std::nullopt;
}

std::optional<std::string> replaceWholeFile(const std::string& path, const std::string& text)
{
    const std::filesystem::path file = fileSystemPath(path);
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    // A folder that already exists is no error to create_directories, and a bare file name skips
    // the step and leaves `ec` clear.
    if (ec)
        return ec.message();
    const FileResult written = replaceFile(path, text);
    if (written.fault == FileFault::None)
        return std::nullopt;
    return reasonText(written);
}

std::string iniFileSetting(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& defaultValue)
{
    std::string text;
    // A returned text is an error, so this branch means the read failed; a missing file reads as
    // empty and gets the default from value_or.
    if (readWholeFile(path, text))
        return defaultValue;
    return iniValue(text, section, key).value_or(defaultValue);
}

std::optional<std::string> saveIniFileSettings(const std::string& path, const std::vector<SettingWrite>& writes)
{
    for (const SettingWrite& write : writes) {
        if (!iniStorable(write))
            return std::generic_category().message(EINVAL);
    }
    // A settings file the user made read-only stays as it is, also for root, whom the system lets
    // replace it.
    std::error_code ec;
    const auto status = std::filesystem::status(fileSystemPath(path), ec);
    using std::filesystem::perms;
    if (!ec && std::filesystem::is_regular_file(status) &&
        (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none)
        return std::generic_category().message(EACCES);
    std::string text;
    // A file that exists but cannot be read is left alone rather than replaced by our keys alone.
    if (auto error = readWholeFile(path, text))
        return error;
    return replaceWholeFile(path, iniWithValues(text, writes));
}

} // namespace platform
