#include "compile/logic/ProgrammerPresets.h"

#include "compile/logic/AsciiCase.h"

#include <array>
#include <utility>

namespace build {
namespace {

// The file name of a path, without a Windows program suffix, in lower case.
std::string programName(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    for (char& c : name)
        c = asciiLower(c);
    if (name.size() > 4 && name.ends_with(".exe"))
        name.resize(name.size() - 4);
    return name;
}

struct Meaning {
    int status;
    const char* text;
};

// pk2cmd's documented exit codes (its own help text and the PICkit 2 command-line manual).
constexpr std::array Pk2cmdMeanings{
    Meaning{5, "voltage error"},
    Meaning{7, "operation failed"},
    Meaning{10, "no programmer found"},
    Meaning{34, "program or verify failed"},
};

} // namespace

std::optional<std::string> programmerExitMeaning(std::string_view programPath, int status)
{
    const std::string name = programName(programPath);
    if (name == "pk2cmd") {
        for (const Meaning& meaning : Pk2cmdMeanings)
            if (meaning.status == status)
                return meaning.text;
    }
    return std::nullopt;
}

} // namespace build
