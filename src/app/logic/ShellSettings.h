#pragma once
// The main window's keys in section "Startup": its placement, the recent files and the device.

#include "settings/Store.h"

#include <string>

namespace settings {

inline constexpr const char* WindowState = "WindowState";     // default "0"
inline constexpr const char* Top = "Top";                     // default "0"
inline constexpr const char* Left = "Left";                   // default "0"
inline constexpr const char* Width = "Width";                 // default "9000"
inline constexpr const char* Height = "Height";               // default "6000"
inline constexpr const char* DefaultDevice = "DefaultDevice"; // default "0"
std::string recentFileKey(int k);                             // "File1" .. "File4", default empty

} // namespace settings
