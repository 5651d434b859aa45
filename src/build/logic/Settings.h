#pragma once
// Every settings key of the program with its default, in one place. Values are text; they are read
// from the store at the moment of use and never cached.

#include <optional>
#include <string>
#include <vector>

namespace settings {

inline constexpr const char* Startup = "Startup";
inline constexpr const char* ViewColors = "ViewColors";
inline constexpr const char* ViewFont = "ViewFont";

std::string read(const char* section, const char* key, const std::string& defaultValue);
bool write(const char* section, const char* key, const std::string& value);

// Several keys stored together, as the shut-down stores its state: all of them or none. Returns
// nothing on success, else why the store could not be written (the system's error text).
struct Write {
    std::string section;
    std::string key;
    std::string value;
};
std::optional<std::string> writeAll(const std::vector<Write>& writes);

// The number in a settings text, or nothing when the text is not a number (blanks around it are
// allowed; a fraction rounds half to even, as the classic Basic integer conversion does).
std::optional<long long> toInteger(const std::string& text);
// The leading number of a text, 0 when it has none ("12abc" reads 12).
double leadingNumber(const std::string& text);

// The program directory followed by `name` ("\PBPW.EXE" on Windows, "/PBPW.EXE" elsewhere).
std::string besideProgram(const std::string& name);

// Section "Startup": window placement, recent files, device, documents.
inline constexpr const char* WindowState = "WindowState"; // default "0"
inline constexpr const char* Top = "Top";                 // default "0"
inline constexpr const char* Left = "Left";               // default "0"
inline constexpr const char* Width = "Width";             // default "9000"
inline constexpr const char* Height = "Height";           // default "6000"
inline constexpr const char* DefaultDevice = "DefaultDevice"; // default "0"
inline constexpr const char* SourceCodePath = "SourceCodePath";
inline constexpr const char* LastFile = "LastFile";
std::string recentFileKey(int k); // "File1" .. "File4", default empty
std::string sourceCodePath();     // SourceCodePath, default the program directory
std::string lastFile();           // LastFile, default SourceCodePath + "\Untitled.pbp"

// Section "Startup": compilers and programmers.
inline constexpr const char* CompilerType = "CompilerType"; // "0" PicBasic Pro, "1" PicBasic
inline constexpr const char* CompilerPathName = "CompilerPathName";
inline constexpr const char* CompilerCommandLineOptions = "CompilerCommandLineOptions";
inline constexpr const char* CompilerPathName1 = "CompilerPathName1";
inline constexpr const char* CompilerCommandLineOptions1 = "CompilerCommandLineOptions1";
inline constexpr const char* DosWindow = "DosWindow";         // default "1"
inline constexpr const char* AutoCloseCW = "AutoCloseCW";     // default "1"
inline constexpr const char* AutoCloseCWTime = "AutoCloseCWTime"; // default "5"
inline constexpr const char* ProgrammerType = "ProgrammerType";   // default "0"

std::string compilerType();
std::string compilerPathName();   // default program directory + "\PBPW.EXE"
std::string compilerCommandLineOptions();
std::string compilerPathName1();  // default program directory + "\PBC.EXE"
std::string compilerCommandLineOptions1();
std::string dosWindow();
std::string autoCloseCW();
std::string autoCloseCWTime();
std::string programmerType();

// The four programmers, each with its own path and option template keys.
struct ProgrammerKeys {
    const char* listText;
    const char* pathKey;
    const char* optionsKey;
};
inline constexpr int ProgrammerTypeCount = 4;
ProgrammerKeys programmerKeys(int type); // type 0..3
std::string programmerDefaultPath(int type);
std::string programmerDefaultOptions(int type);
std::string programmerPathName(int type);
std::string programmerCommandLineOptions(int type);

// Section "ViewFont".
inline constexpr const char* FontName = "FontName"; // default "Courier"
std::string fontName();

} // namespace settings
