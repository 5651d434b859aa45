#pragma once
// The programmers Linux PIC users run, as presets for the Programmer Options dialog, and what
// their exit statuses mean. A preset is not stored: the program a path names is matched by its file
// name, so a path typed by hand gets the same meanings and start folder as one a preset filled in.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace build {

// Where a programmer starts.
enum class StartFolder {
    // The folder its path names, if any (the current folder otherwise).
    PathFolder,
    // Its own folder, also when it is named bare and found on PATH: it reads a device file from the
    // current folder (pk2cmd's PK2DeviceFile.dat, pp3's pp3_devices.dat).
    OwnFolder,
};

struct ExitMeaning {
    int status;
    const char* text;
};

struct ProgrammerPreset {
    const char* listText; // the entry in the "Preset" list
    const char* program;  // the bare program name, looked for on PATH
    const char* options;  // the option template
    StartFolder start;
    bool showOutput; // a command-line program whose output belongs in the output window
    std::span<const ExitMeaning> exitMeanings;
};

// The presets in the order the list shows them.
std::span<const ProgrammerPreset> programmerPresets();

// The preset whose program `programPath` names (by its file name, in any letter case, a Windows
// ".exe" ignored); none for another program.
const ProgrammerPreset* presetForProgram(std::string_view programPath);

// What exit status `status` of the programmer at `programPath` means, where its preset knows
// (pk2cmd's 5: "voltage error"); nothing for an unknown program or status.
std::optional<std::string> programmerExitMeaning(std::string_view programPath, int status);

} // namespace build
