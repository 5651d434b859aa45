#pragma once
// The document window's keys: the folder of untitled documents and the document closed last
// (section "Startup", which the main window reads at start-up) and the font (section "ViewFont").

#include "settings/Store.h"

#include <string>

namespace settings {

inline constexpr const char* SourceCodePath = "SourceCodePath";
inline constexpr const char* LastFile = "LastFile";
// SourceCodePath; when absent or empty, the user's documents folder (on Windows the program
// directory, or the documents folder where that is read-only)
std::string sourceCodePath();
std::string lastFile(); // LastFile, default SourceCodePath + "\Untitled.pbp"

inline constexpr const char* FontName = "FontName"; // default "Courier"
std::string fontName();

} // namespace settings
