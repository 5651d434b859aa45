#pragma once
// The programmer's command line: its option template with placeholders in braces, and the hex file
// that a compile leaves beside the document. The template is split into words by CommandLine.

#include "compile/logic/CommandLine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace build {

// The values of the placeholders. The short path forms are asked for only when the template names
// them, since asking may show a message.
struct ProgrammerPlaceholders {
    std::string fileNameWinPath;
    std::string hexFileWinPath;
    std::string deviceName; // {DeviceName}; {DeviceNameLower} is it in ASCII lower case
    // {SerialPort}: the serial monitor's port, empty while no monitor names one.
    std::string serialPort;
    std::function<std::string()> fileNameDosPath;
    std::function<std::string()> hexFileDosPath;
};

// One pass from left to right: a "{" up to the next "}" is a placeholder, looked up in upper case;
// an unknown one gives nothing, a "{" with no "}" after it is text. Values are not scanned again.
std::string expandTemplate(std::string_view options, const ProgrammerPlaceholders& values);

// The options with their placeholders expanded, as one command line (what a Windows program is
// handed) and as the words a program receives elsewhere: the template split as splitCommandLine
// splits it, with each value as text in its word, so that its blanks, quotes and backslashes group
// or separate nothing. An empty value adds no word. Each placeholder's value is asked for once.
struct ExpandedOptions {
    std::string text;
    std::vector<std::string> words;
};
ExpandedOptions expandOptions(std::string_view options, const ProgrammerPlaceholders& values);

// The document's path with the last extension of its file name replaced by "hex" (a name without
// one gets ".hex"), where a compiler leaves its result. `separators` are the characters that end a
// folder name.
std::string hexFilePath(std::string_view documentPath, std::string_view separators);

// The text without the blanks at its ends (tabs and other white space stay).
std::string trimBlanks(std::string_view text);

} // namespace build
