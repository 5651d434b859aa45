#pragma once
// A settings file on disk, shared by both systems: the text is edited by IniText and the file is
// replaced whole, so a reader never sees half of a write.

#include "platform/IniText.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The file's bytes into `text`; a missing file is an empty text. Nothing on success, else the
// system's reason the file could not be read.
std::optional<std::string> readWholeFile(const std::string& path, std::string& text);

// Puts `text` in the file's place in one step (a temporary file in the same folder, flushed to the
// disk, then renamed over it), so a crash leaves the old file or the new one. Creates the folder
// when missing. Nothing on success, else the system's reason.
std::optional<std::string> replaceWholeFile(const std::string& path, const std::string& text);

std::string iniFileSetting(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& defaultValue);

// Reads the file afresh (another running instance may have written it), applies every write to its
// text and replaces it once: all of the writes or none.
std::optional<std::string> saveIniFileSettings(const std::string& path, const std::vector<SettingWrite>& writes);

} // namespace platform
