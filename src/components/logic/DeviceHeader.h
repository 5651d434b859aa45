#pragma once
// What gputils' header of a device tells: its register names and addresses, its bit names with
// the register and position of each, and its configuration settings with their options. The
// header is gpasm's own `p<device>.inc`, found where gpasm finds it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace components {

struct HeaderRegister {
    std::string name;
    unsigned address = 0;

    bool operator==(const HeaderRegister&) const = default;
};

struct HeaderBit {
    std::string name;
    std::string registerName;
    int position = 0;

    bool operator==(const HeaderBit&) const = default;
};

// One option of a setting: "_FOSC_HS" in a configuration word, "HS" for a CONFIG directive.
struct ConfigOption {
    std::string name;
    std::string description;

    bool operator==(const ConfigOption&) const = default;
};

// A setting: the options that set one field of a word; one of them is chosen.
struct ConfigSetting {
    // "FOSC"
    std::string name;
    // The header's line above the options of a CONFIG directive setting ("Oscillator Selection
    // bits"); empty for a configuration word's setting.
    std::string label;
    std::vector<ConfigOption> options;
    // The option an erased chip reads, where the header tells it; else 0.
    int defaultOption = 0;

    bool operator==(const ConfigSetting&) const = default;
};

struct ConfigWord {
    // "_CONFIG", "_CONFIG1"; "CONFIG" for the settings of the CONFIG directive.
    std::string name;
    std::vector<ConfigSetting> settings;

    bool operator==(const ConfigWord&) const = default;
};

// How the settings are written: as words of options joined by "&" (`__config`), or one
// `CONFIG NAME = VALUE` directive each (the 18F devices).
enum class ConfigForm { Words, Directives };

struct DeviceHeader {
    // In file order, each name once.
    std::vector<HeaderRegister> registers;
    // In file order; a bit name listed under several registers is here once for each.
    std::vector<HeaderBit> bits;
    ConfigForm configForm = ConfigForm::Words;
    std::vector<ConfigWord> configWords;

    // The register named `name` ignoring letter case, or nullptr.
    const HeaderRegister* findRegister(std::string_view name) const;
    // The bits named `name` ignoring letter case, in file order.
    std::vector<const HeaderBit*> findBits(std::string_view name) const;
    // The bits listed under register `registerName`, in file order.
    std::vector<const HeaderBit*> bitsOf(std::string_view registerName) const;
    // The register names, then the bit names, each once.
    std::vector<std::string> names() const;
    // True when the header offers no configuration setting.
    bool noConfig() const;
};

// The header's contents. Lines it does not know are passed over.
DeviceHeader parseDeviceHeader(std::string_view text);

// The header's file name for a device of the device list: "PIC16F628A" and "16F628A" are
// "p16f628a.inc".
std::string headerFileName(std::string_view deviceName);

// The folder gpasm takes headers from: the one GPUTILS_HEADER_PATH names when it is set (it then
// stands in place of gpasm's own), else the one beside the gpasm found on PATH (<prefix>/bin/gpasm
// gives <prefix>/share/gputils/header, on Windows <prefix>\header); none without either.
std::vector<std::string> headerFolders();

// The header of `deviceName` from the first of `folders` that holds it, parsed; nothing when none
// does or the file cannot be read. Plain file work, safe on any thread.
std::optional<DeviceHeader> readDeviceHeader(std::string_view deviceName, const std::vector<std::string>& folders);

// The status-bar help of a register or bit name: "TRISB  0x86  bits TRISB7..TRISB0",
// "RCIF  PIR1 bit 5"; nothing when the header names neither.
std::optional<std::string> registerHelp(const DeviceHeader& header, std::string_view word);

// The configuration block PicBasic Pro reads, from `#CONFIG` to `#ENDCONFIG`, each line ended by
// `lineEnd`. chosen[w][s] is the option index of setting s of word w; a missing or unknown one is
// the setting's default.
std::string configBlock(const DeviceHeader& header, const std::vector<std::vector<int>>& chosen,
                        std::string_view lineEnd);

} // namespace components
