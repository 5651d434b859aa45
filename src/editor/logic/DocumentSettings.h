#pragma once
// The document window's keys: the folder of untitled documents, the document closed last and the
// completion (section "Startup", which the main window reads at start-up) and the font (section
// "ViewFont").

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

// Section "Startup": "1" opens the completion list by itself once three letters of a word are typed;
// "0" (the default, and any text that is no number other than 0) leaves it to Ctrl+Space.
inline constexpr const char* AutoComplete = "AutoComplete";
bool autoComplete();
std::string autoCompleteText(bool on);

} // namespace settings
