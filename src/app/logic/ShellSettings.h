#pragma once
// The main window's keys in section "Startup": its placement, the recent files, the device and the
// help links.

#include "settings/Store.h"

#include <string>

namespace settings {

inline constexpr const char* WindowState = "WindowState";     // default "0"
inline constexpr const char* Top = "Top";                     // default "0"
inline constexpr const char* Left = "Left";                   // default "0"
inline constexpr const char* Width = "Width";                 // default "9000"
inline constexpr const char* Height = "Height";               // default "6000"
inline constexpr const char* DefaultDevice = "DefaultDevice"; // default "0"
inline constexpr const char* Folding = "Folding";             // "1" on, default "0"
// The outline panel: shown ("1") or hidden ("0", the default), entries by name ("1") or in file
// order ("0", the default).
inline constexpr const char* OutlineVisible = "OutlineVisible";
inline constexpr const char* OutlineSorted = "OutlineSorted";
// Options > Line Numbers: every document window shows line numbers ("1") or not ("0", the default).
inline constexpr const char* LineNumbers = "LineNumbers";
std::string recentFileKey(int k); // "File1" .. "File4", default empty

// Where the Help menu's links point.
inline constexpr const char* MakerWebSite = "MakerWebSite";
inline constexpr const char* MakerWebSiteDefault = "http://www.vennicksystems.com";
inline constexpr const char* SupportMail = "SupportMail";
inline constexpr const char* SupportMailDefault = "support@vennicksystems.com";
inline constexpr const char* CompilerVendorWebSite = "CompilerVendorWebSite";
inline constexpr const char* CompilerVendorWebSiteDefault = "http://www.melabs.com";

} // namespace settings
