/*
 * Reads the compiler and programmer settings from the "Startup" section, supplying a default with
 * each read. Programmers are selected by a type number that picks a row of key names and the
 * matching default path and options. The functions that read or write a programmer's values check
 * the number first, which is what lets them use the optional results without a further test.
 * Nothing is kept between calls, so a changed setting counts from the next call.
 */
#include "compile/logic/Settings.h"

#include <algorithm>
#include <limits>

namespace settings {

std::string compilerType()
{
    return read(Startup, CompilerType, "0");
}
std::string compilerPathName()
{
    return read(Startup, CompilerPathName, besideProgram("PBPW.EXE"));
}
std::string compilerCommandLineOptions()
{
    return read(Startup, CompilerCommandLineOptions, "");
}
std::string compilerPathName1()
{
    return read(Startup, CompilerPathName1, besideProgram("PBC.EXE"));
}
std::string compilerCommandLineOptions1()
{
    return read(Startup, CompilerCommandLineOptions1, "");
}
std::string dosWindow()
{
    return read(Startup, DosWindow, "1");
}
std::string autoCloseCW()
{
    return read(Startup, AutoCloseCW, "1");
}
std::string autoCloseCWTime()
{
    return read(Startup, AutoCloseCWTime, "5");
}
int autoCloseSeconds()
{
    // A hand-written number beyond what a count of seconds holds is held at its end.
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    const double seconds = leadingNumber(autoCloseCWTime());
    // NaN is the one value unequal to itself and becomes 0. It has to be caught before the clamp,
    // which would let it through, and the clamp has to come before the cast, since converting a
    // double outside the range of int is undefined. A value of 3000000000 ends as 2147483647.
    return seconds != seconds ? 0 : static_cast<int>(std::clamp(seconds, lowest, highest));
}
std::string programmerType()
{
    return read(Startup, ProgrammerType, "0");
}
std::vector<std::string> errorPatterns()
{
    std::vector<std::string> patterns;
    // Numbering starts at 1 and a gap ends the list: with ErrorPattern1 and ErrorPattern3 set but
    // no ErrorPattern2, just the first is returned.
    for (int n = 1;; ++n) {
        const std::string key = ErrorPatternKey + std::to_string(n);
        std::string pattern = read(Startup, key.c_str(), "");
        if (pattern.empty())
            return patterns;
        patterns.push_back(std::move(pattern));
    }
}

namespace {

bool knownProgrammer(int type)
{
    return type >= 0 && type < ProgrammerTypeCount;
}

} // namespace

std::optional<ProgrammerKeys> programmerKeys(int type)
{
    // The row index is the type number, so the order must agree with the cases in
    // programmerDefaultPath and programmerDefaultOptions. A further type needs a row here, a case
    // in both and a higher ProgrammerTypeCount; without the cases, programmerPathName and
    // programmerCommandLineOptions would dereference an empty optional.
    static constexpr ProgrammerKeys keys[ProgrammerTypeCount] = {
        {"EPICWin", "ProgrammerPathName", "ProgrammerCommandLineOptions", "ProgrammerShowOutput"},
        {"melabs Loader", "ProgrammerPathNameMeLoader", "ProgrammerCommandLineOptionsMeLoader",
         "ProgrammerShowOutputMeLoader"},
        {"PicStart Plus (MPLAB)", "ProgrammerPathName1", "ProgrammerCommandLineOptions1", "ProgrammerShowOutput1"},
        {"Other", "ProgrammerPathNameOther", "ProgrammerCommandLineOptionsOther", "ProgrammerShowOutputOther"},
    };
    // The range check must precede the indexing, as a type read from settings can be any number.
    if (!knownProgrammer(type))
        return std::nullopt;
    return keys[type];
}

std::optional<std::string> programmerDefaultPath(int type)
{
    switch (type) {
    case 0:
        return besideProgram("EPICWIN.EXE");
    case 1:
        return besideProgram("Meloader.exe");
    case 2:
        return "C:\\Program Files\\MPLAB\\MPLAB.EXE";
    case 3:
        return besideProgram("PicProgrammer.exe");
    default:
        return std::nullopt;
    }
}

std::optional<std::string> programmerDefaultOptions(int type)
{
    // The placeholder stays unexpanded: the default is a template like a stored one. Type 0 gives
    // -dPIC{DeviceName} "{HexFileWinPath}".
    const std::string hex = std::string("\"") + "{HexFileWinPath}" + "\"";
    switch (type) {
    case 0:
        return "-dPIC{DeviceName} " + hex;
    case 1:
        return hex;
    case 2:
    case 3:
        // An empty template is still a value, so a known programmer without default options
        // differs from an unknown type, which gives nullopt.
        return "";
    default:
        return std::nullopt;
    }
}

std::optional<std::string> programmerPathName(int type)
{
    if (!knownProgrammer(type))
        return std::nullopt;
    return read(Startup, programmerKeys(type)->pathKey, *programmerDefaultPath(type));
}

std::optional<std::string> programmerCommandLineOptions(int type)
{
    if (!knownProgrammer(type))
        return std::nullopt;
    return read(Startup, programmerKeys(type)->optionsKey, *programmerDefaultOptions(type));
}

bool programmerShowOutput(int type)
{
    if (!knownProgrammer(type))
        return false;
    // Just the exact text "1" turns the output on; any other stored text counts as off.
    return read(Startup, programmerKeys(type)->showOutputKey, "0") == "1";
}

void setProgrammerShowOutput(int type, bool show)
{
    if (knownProgrammer(type))
        write(Startup, programmerKeys(type)->showOutputKey, show ? "1" : "0");
}

} // namespace settings
