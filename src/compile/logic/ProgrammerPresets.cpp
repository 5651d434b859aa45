/*
 * Holds a fixed table of programmer presets and answers questions about a program from its path.
 * The path is first reduced to a bare lower-case name, the table is searched for that name, and an
 * exit status is then looked up in the meanings of the row found. The tables are constants built
 * at compile time, so calls share no changing state and can come in any order.
 */
#include "compile/logic/ProgrammerPresets.h"

#include "compile/logic/AsciiCase.h"

#include <array>

namespace build {
namespace {

// The file name of a path, without a Windows program suffix or a script's ".sh" (MPLAB's
// ipecmd.sh), in lower case.
std::string programName(std::string_view path)
{
    // Both slash kinds end a folder name, so a Windows path is cut correctly on other systems too.
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = asciiLower(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // The suffixes are tried in this order on the already shortened name: "ipecmd.sh.exe" loses
    // both, while "ipecmd.exe.sh" loses just ".sh". A name that is nothing but a suffix stays
    // whole, so the result is not emptied here.
    for (std::string_view suffix : {".exe", ".sh"})
        if (name.size() > suffix.size() && name.ends_with(suffix))
            name.resize(name.size() - suffix.size());
    return name;
}

// pk2cmd's return codes, as its own source names them (cmd_app.h).
constexpr std::array Pk2cmdMeanings{
    ExitMeaning{5, "voltage error"},
    ExitMeaning{7, "operation failed"},
    ExitMeaning{10, "no programmer found"},
    ExitMeaning{11, "programmer firmware must be upgraded"},
    ExitMeaning{15, "file could not be opened"},
    ExitMeaning{24, "device file not found or not loaded"},
    ExitMeaning{28, "firmware upgrade failed"},
    ExitMeaning{34, "program or verify failed"},
    ExitMeaning{36, "invalid command-line argument"},
    ExitMeaning{37, "error reading the hex file"},
    ExitMeaning{39, "no part found"},
};

// The braces are placeholders for expandOptions to fill in. The quotes matter where the expanded
// text is handed over as one command line: they keep a hex path with blanks together.
constexpr const char* Pk2cmdOptions = "-PPIC{DeviceName} -F\"{HexFileWinPath}\" -M -R -T";
constexpr const char* Pk2cmdTargetPowered = "-PPIC{DeviceName} -F\"{HexFileWinPath}\" -M -R -W";

// Row order is both the list order and the search order. `program` must be in lower case and
// without a suffix, since it is compared with what programName returns. Rows that share a program,
// as the two pk2cmd rows do, need the same start folder and meanings, because a lookup by path
// stops at the first of them.
constexpr std::array Presets{
    ProgrammerPreset{"PICkit 2/3 (pk2cmd)", "pk2cmd", Pk2cmdOptions, StartFolder::OwnFolder, true, Pk2cmdMeanings},
    ProgrammerPreset{"PICkit 2/3, target powered (pk2cmd -W)", "pk2cmd", Pk2cmdTargetPowered, StartFolder::OwnFolder,
                     true, Pk2cmdMeanings},
    ProgrammerPreset{"MPLAB IPE: PICkit 3/4/5, Snap, ICD (ipecmd)",
                     "ipecmd",
                     "-TPPK4 -P{DeviceName} -F\"{HexFileWinPath}\" -M -Y -OL",
                     StartFolder::PathFolder,
                     true,
                     {}},
    ProgrammerPreset{"Arduino as programmer (pp3)",
                     "pp3",
                     "-c /dev/ttyACM0 -s 1700 -t {DeviceNameLower} \"{HexFileWinPath}\"",
                     StartFolder::OwnFolder,
                     true,
                     {}},
    ProgrammerPreset{"K150 serial programmer (picpro)",
                     "picpro",
                     "program -p /dev/ttyUSB0 -i \"{HexFileWinPath}\" -t {DeviceNameLower}",
                     StartFolder::PathFolder,
                     true,
                     {}},
    ProgrammerPreset{"Raspberry Pi GPIO (picberry)",
                     "picberry",
                     "-f pic18fj -w \"{HexFileWinPath}\" -l /dev/stdout",
                     StartFolder::PathFolder,
                     true,
                     {}},
    ProgrammerPreset{"Raspberry Pi GPIO, mid-range parts (p14)",
                     "p14",
                     "program \"{HexFileWinPath}\"",
                     StartFolder::PathFolder,
                     true,
                     {}},
    ProgrammerPreset{"gpsim simulator (own window)",
                     "gpsim",
                     "-p p{DeviceNameLower} \"{HexFileWinPath}\"",
                     StartFolder::PathFolder,
                     false,
                     {}},
};

} // namespace

std::span<const ProgrammerPreset> programmerPresets()
{
    // The span points into a constant with static lifetime, so callers may keep it and pointers to
    // its rows.
    return Presets;
}

const ProgrammerPreset* presetForProgram(std::string_view programPath)
{
    const std::string name = programName(programPath);
    for (const ProgrammerPreset& preset : Presets)
        if (name == preset.program)
            return &preset;
    return nullptr;
}

// For "C:\Tools\PK2CMD.EXE" and 5 the name becomes "pk2cmd", its first row is found, and the
// answer is "voltage error". Status 0 is not in that table and gives nothing, as does a preset
// with an empty list of meanings.
std::optional<std::string> programmerExitMeaning(std::string_view programPath, int status)
{
    if (const ProgrammerPreset* preset = presetForProgram(programPath))
        for (const ExitMeaning& meaning : preset->exitMeanings)
            if (meaning.status == status)
                return meaning.text;
    return std::nullopt;
}

} // namespace build
