#pragma once
// The texts and rules of the Compiler Options dialog that need no window.

#include <string>

namespace build {

// Options for the PicBasic Pro assembler switch: text holding "-ampasm" but not "-oq" (either in
// any letter case) is trimmed of blanks and gets " -oq" appended; any other text is kept as typed.
std::string storedCompilerOptions(const std::string& typed);

// "Auto Close Compiler Output Screen in:" + the seconds with one leading blank + " Secs".
std::string autoCloseText(int seconds);

// The list item of each compiler type.
inline constexpr const char* CompilerListTexts[2] = {"PicBasic Pro Compiler", "PicBasic Compiler"};

} // namespace build
