#pragma once
// The compiler and programmer keys of section "Startup" with their defaults. Values are text; they
// are read from the store at the moment of use and never cached.

#include "settings/Store.h"

#include <optional>
#include <string>
#include <vector>

namespace settings {

inline constexpr const char* CompilerType = "CompilerType"; // "0" PicBasic Pro, "1" PicBasic
inline constexpr const char* CompilerPathName = "CompilerPathName";
inline constexpr const char* CompilerCommandLineOptions = "CompilerCommandLineOptions";
inline constexpr const char* CompilerPathName1 = "CompilerPathName1";
inline constexpr const char* CompilerCommandLineOptions1 = "CompilerCommandLineOptions1";
inline constexpr const char* DosWindow = "DosWindow";             // default "1"
inline constexpr const char* AutoCloseCW = "AutoCloseCW";         // default "1"
inline constexpr const char* AutoCloseCWTime = "AutoCloseCWTime"; // default "5"
inline constexpr const char* ProgrammerType = "ProgrammerType";   // default "0"

std::string compilerType();
std::string compilerPathName(); // default program directory + "\PBPW.EXE"
std::string compilerCommandLineOptions();
std::string compilerPathName1(); // default program directory + "\PBC.EXE"
std::string compilerCommandLineOptions1();
std::string dosWindow();
std::string autoCloseCW();
std::string autoCloseCWTime();
// AutoCloseCWTime's leading number as whole seconds, held within what an int holds.
int autoCloseSeconds();
std::string programmerType();

// Further patterns that find the source line in another compiler's output, one to a key:
// ErrorPattern1, ErrorPattern2 and on, up to the first key that is absent or empty.
inline constexpr const char* ErrorPatternKey = "ErrorPattern";
std::vector<std::string> errorPatterns();

// The four programmers, each with its own path and option template keys. A type outside 0 to 3
// has no keys and no defaults: it launches nothing.
struct ProgrammerKeys {
    const char* listText;
    const char* pathKey;
    const char* optionsKey;
    const char* showOutputKey; // "1": the programmer's output is shown in the output window
};
inline constexpr int ProgrammerTypeCount = 4;
std::optional<ProgrammerKeys> programmerKeys(int type);
std::optional<std::string> programmerDefaultPath(int type);
std::optional<std::string> programmerDefaultOptions(int type);
std::optional<std::string> programmerPathName(int type);
std::optional<std::string> programmerCommandLineOptions(int type);
// Whether F6 shows what programmer `type` prints in the output window (absent: no; false for a type
// outside 0 to 3, whose key is never written).
bool programmerShowOutput(int type);
void setProgrammerShowOutput(int type, bool show);

} // namespace settings
