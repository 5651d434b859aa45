/*
 * Gives typed access to the settings store. The getters fetch their text through read() at each
 * call and hand over the default along with the key. toInteger and leadingNumber turn such text
 * into numbers, the first strictly, the second leniently. For a programmer, programmerKeys picks
 * the store keys while two switch functions pick the defaults, so a type number must mean the same
 * program in all three.
 */
#include "build/logic/Settings.h"

#include "platform/Platform.h"

#include <cmath>
#include <cstdlib>

namespace settings {

std::string read(const char* section, const char* key, const std::string& defaultValue)
{
    return platform::getSetting(platform::applicationName(), section, key, defaultValue);
}

bool write(const char* section, const char* key, const std::string& value)
{
    return platform::saveSetting(platform::applicationName(), section, key, value);
}

std::optional<std::string> writeAll(const std::vector<Write>& writes)
{
    bool ok = true;
    for (const Write& w : writes)
        ok = platform::saveSetting(platform::applicationName(), w.section, w.key, w.value) && ok;
    if (ok)
        return std::nullopt;
    return std::string("the settings store could not be written");
}

std::optional<long long> toInteger(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    // The body has at least one character here, so looking at body[0] below is within bounds.
    const std::string body = text.substr(first, last - first + 1);
    // Only plain decimal numbers: sign, digits, an optional fraction.
    std::size_t i = 0;
    if (body[i] == '+' || body[i] == '-')
        ++i;
    // Digits on both sides of the point share one count, so ".5" and "5." pass while "-" and "."
    // fail.
    std::size_t digits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    // The scan must have reached the end of the body, which turns away "12abc", "1e3" and "0x10"
    // before strtod could accept part or all of them.
    if (digits == 0 || i != body.size())
        return std::nullopt;
    const double value = std::strtod(body.c_str(), nullptr);
    // The limit lies below the largest long long, about 9.22e18, so the cast that follows cannot
    // overflow.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18)
        return std::nullopt;
    // In the default rounding mode "2.5" gives 2 and "3.5" gives 4.
    return static_cast<long long>(std::nearbyint(value));
}

double leadingNumber(const std::string& text)
{
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod leaves end at begin when it finds no number. That case, infinity and NaN all give 0,
    // so a caller cannot tell "none" from "0".
    return end == begin || !std::isfinite(value) ? 0.0 : value;
}

std::string besideProgram(const std::string& name)
{
    return platform::programDirectory() + platform::separator() + name;
}

std::string recentFileKey(int k)
{
    return "File" + std::to_string(k);
}

std::string sourceCodePath()
{
    return read(Startup, SourceCodePath, platform::programDirectory());
}

std::string lastFile()
{
    // The default follows the source folder: with "D:\PIC" stored there, it is
    // "D:\PIC\Untitled.pbp".
    return read(Startup, LastFile, sourceCodePath() + platform::separator() + "Untitled.pbp");
}

std::string compilerType() { return read(Startup, CompilerType, "0"); }
std::string compilerPathName() { return read(Startup, CompilerPathName, besideProgram("PBPW.EXE")); }
std::string compilerCommandLineOptions() { return read(Startup, CompilerCommandLineOptions, ""); }
std::string compilerPathName1() { return read(Startup, CompilerPathName1, besideProgram("PBC.EXE")); }
std::string compilerCommandLineOptions1() { return read(Startup, CompilerCommandLineOptions1, ""); }
std::string dosWindow() { return read(Startup, DosWindow, "1"); }
std::string autoCloseCW() { return read(Startup, AutoCloseCW, "1"); }
std::string autoCloseCWTime() { return read(Startup, AutoCloseCWTime, "5"); }
// The type stays text here; GoProgram converts it with toInteger and checks its range.
std::string programmerType() { return read(Startup, ProgrammerType, "0"); }

ProgrammerKeys programmerKeys(int type)
{
    // The row number is the stored programmer type, so moving a row would make saved settings
    // select another programmer. The key names are equally fixed, since values saved under a
    // renamed key would no longer be found.
    static constexpr ProgrammerKeys keys[ProgrammerTypeCount] = {
        {"EPICWin", "ProgrammerPathName", "ProgrammerCommandLineOptions"},
        {"melabs Loader", "ProgrammerPathNameMeLoader", "ProgrammerCommandLineOptionsMeLoader"},
        {"PicStart Plus (MPLAB)", "ProgrammerPathName1", "ProgrammerCommandLineOptions1"},
        {"Other", "ProgrammerPathNameOther", "ProgrammerCommandLineOptionsOther"},
    };
    // The fallback to row 0 keeps the array access within bounds for a type such as -1 or 4.
    return keys[type < 0 || type >= ProgrammerTypeCount ? 0 : type];
}

std::string programmerDefaultPath(int type)
{
    switch (type) {
    case 0: return besideProgram("EPICWIN.EXE");
    case 1: return besideProgram("Meloader.exe");
    case 2: return "C:\\Program Files\\MPLAB\\MPLAB.EXE";
    default: return besideProgram("PicProgrammer.exe");
    }
}

std::string programmerDefaultOptions(int type)
{
    // The quotes keep a path with blanks together as one argument. The names in braces go out
    // unexpanded: type 0 gives -dPIC{DeviceName} "{HexFileWinPath}", and programmerRequest fills
    // them in for the document and device.
    const std::string hex = std::string("\"") + "{HexFileWinPath}" + "\"";
    switch (type) {
    case 0: return "-dPIC{DeviceName} " + hex;
    case 1: return hex;
    default: return "";
    }
}

std::string programmerPathName(int type)
{
    // Key and default are chosen by the same type, so a programmer with no stored path gets its
    // own default.
    return read(Startup, programmerKeys(type).pathKey, programmerDefaultPath(type));
}

std::string programmerCommandLineOptions(int type)
{
    return read(Startup, programmerKeys(type).optionsKey, programmerDefaultOptions(type));
}

std::string fontName() { return read(ViewFont, FontName, "Courier"); }

} // namespace settings
