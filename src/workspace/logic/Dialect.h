#pragma once
// The dialect flag (the workspace's PBPMode) as the settings give it, and its status bar label.

#include <string>

namespace workspace {

// PBPMode as the start-up reads it from a CompilerType text: true for the number 0, false for any
// other number; a text that is not a number leaves it true.
bool pbpModeFromCompilerType(const std::string& compilerType);

// The status bar's dialect label: "PBP" or "PBC".
inline const char* dialectLabel(bool pbpMode)
{
    return pbpMode ? "PBP" : "PBC";
}

} // namespace workspace
