#include "compile/ProgrammerRequest.h"

#include "compile/logic/ProgrammerPresets.h"
#include "compile/logic/ProgrammerTemplate.h"
#include "compile/logic/Settings.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "workspace/logic/SerialPortName.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace build {
namespace {

constexpr char FolderSeparator = platform::pathSeparator;
constexpr const char* PathSeparators = platform::pathSeparators;

std::string errnoText(int code)
{
    return std::generic_category().message(code);
}

// A path names its file; a bare name is looked up on PATH, as the start will look it up.
bool programExists(const std::string& program)
{
    return platform::findProgram(program).has_value();
}

// The programmer's own folder, where it starts; empty when the path names none.
std::string programFolder(const std::string& path)
{
    const std::size_t slash = path.rfind(FolderSeparator);
    if (slash == std::string::npos)
        return {};
    const std::string folder = path.substr(0, slash);
    if (folder.empty() || (folder.size() == 2 && folder[1] == ':'))
        return folder + FolderSeparator;
    return folder;
}

// Where the programmer starts: the folder its path names; for a bare name on PATH, the folder it
// was found in when the program reads its device file from the current folder; none otherwise.
std::string startFolder(const std::string& path)
{
    std::string folder = programFolder(path);
    if (!folder.empty())
        return folder;
    const std::string program = trimBlanks(path);
    const ProgrammerPreset* preset = presetForProgram(program);
    if (!preset || preset->start != StartFolder::OwnFolder)
        return folder;
    if (const std::optional<std::string> found = platform::findProgram(program))
        return programFolder(*found);
    return folder;
}

} // namespace

ProgrammerWineNames programmerWineNames(const std::string& documentPath, int type)
{
    const std::string options = *settings::programmerCommandLineOptions(type);
    if (options.find('{') == std::string::npos)
        return {};
    const std::string hexPath = hexFilePath(documentPath, PathSeparators);
    // The template expanded once with empty values tells which short names it asks for.
    bool documentShort = false;
    bool hexShort = false;
    ProgrammerPlaceholders named;
    named.fileNameDosPath = [&] {
        documentShort = true;
        return std::string();
    };
    named.hexFileDosPath = [&] {
        hexShort = true;
        return std::string();
    };
    expandOptions(options, named);
    return {{documentPath, hexPath},
            {documentShort && platform::shortPathName(documentPath).has_value(),
             hexShort && platform::shortPathName(hexPath).has_value()}};
}

platform::ProcessRequest programmerRequest(const ShortNameFn& getShortName, const std::string& documentPath,
                                           const std::string& deviceName, int type, const WineRoute* route)
{
    const std::string path = *settings::programmerPathName(type);
    platform::ProcessRequest request;
    request.workingDirectory = startFolder(path);
    if (!request.workingDirectory.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(platform::fileSystemPath(request.workingDirectory), ec))
            throw LaunchFailure{"Error! \r\r" + errnoText(ec ? ec.value() : ENOTDIR)};
    }
    const std::string options = *settings::programmerCommandLineOptions(type);
    ExpandedOptions expanded{options, {}};
    if (options.find('{') != std::string::npos) {
        ProgrammerPlaceholders values;
        const std::string hexPath = hexFilePath(documentPath, PathSeparators);
        values.fileNameWinPath = route ? route->windowsPath(documentPath) : documentPath;
        values.hexFileWinPath = route ? route->windowsPath(hexPath) : hexPath;
        values.deviceName = deviceName;
        values.serialPort = workspace::serialPortName();
        values.fileNameDosPath = [&] { return getShortName(documentPath); };
        values.hexFileDosPath = [&] { return getShortName(hexPath); };
        expanded = expandOptions(options, values);
    } else {
        expanded.words = splitCommandLine(options);
    }
    request.commandLine = trimBlanks(path + " " + expanded.text);
    // The stored path is one word even with blanks in it, as Windows finds such a program.
    request.program = trimBlanks(path);
    // A document, folder or device name is one argument as it is, quotes and blanks included.
    request.arguments = std::move(expanded.words);
    if (request.program.empty() && !request.arguments.empty()) {
        request.program = request.arguments.front();
        request.arguments.erase(request.arguments.begin());
    }
    if (!programExists(request.program))
        throw LaunchFailure{"Launch Programmer Error! \r\r" + path + " not found!"};
    if (route) {
        request.arguments.insert(request.arguments.begin(), request.program);
        request.program = route->wine;
        request.commandLine.clear();
    }
    return request;
}

} // namespace build
