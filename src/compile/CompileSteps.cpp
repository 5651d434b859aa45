/*
 * Turns a compile's values into a script on disk, describes the process that runs it, and reads
 * back what it leaves. Writing goes from the rendered text through an encoder chosen by script
 * form to a file replaced in one step, and a refusal or file fault comes back as an AppError. The
 * readers answer with nothing on a file fault, so a caller that polls can simply ask again. No
 * state is kept between calls; the run id passed to the writer must be the one later passed to the
 * marker's reader.
 */
#include "compile/CompileSteps.h"

#include "compile/logic/CompileOutput.h"
#include "compile/logic/CompileSettings.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Platform.h"

namespace build {

const char* const BatchScriptName = "Runpb.bat";
// Windows runs the batch file itself; elsewhere the shell runs a script of its own.
const char* const CompileScriptName = platform::isWindows ? BatchScriptName : "runpb.sh";
const char CompileSeparator = platform::pathSeparator;

namespace {

components::AppError fileError(const platform::FileResult& result)
{
    // Call this only with a real fault: whatever is neither Denied nor NotFound, None included,
    // becomes ErrPathFileAccess.
    const int number = result.fault == platform::FileFault::Denied     ? components::ErrPermissionDenied
                       : result.fault == platform::FileFault::NotFound ? 76
                                                                       : components::ErrPathFileAccess;
    return {number, platform::reasonText(result)};
}

using Encoding = std::optional<std::string> (*)(const std::string&);

std::optional<std::string> asciiText(const std::string& text)
{
    // The cast matters where char is signed: byte 0xC3 would read as -61 and pass as ASCII.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    return text;
}

ScriptBytes batchBytes(const CompileValues& values, Encoding encode)
{
    if (auto bytes = encode(renderBatch(values)))
        return {std::move(*bytes), std::nullopt};
    const std::vector<std::string> lines = batchLines(values);
    std::size_t bad = 0;
    while (bad + 1 < lines.size() && encode(lines[bad]))
        ++bad;
    return {{},
            components::AppError{5, "Invalid procedure call or argument: line " + std::to_string(bad + 1) + " of " +
                                        BatchScriptName +
                                        " cannot be written in the system's code page: " + lines[bad]}};
}

} // namespace

ScriptBytes compileScriptBytes(const CompileValues& values, ScriptForm form, const std::string& runId)
{
    // Tested before the platform, so the Wine form is held to ASCII whatever the system.
    if (form == ScriptForm::Wine)
        return batchBytes(values, asciiText);
    if (platform::isWindows)
        return batchBytes(values, platform::ansiCodePageText);
    return {renderPosixScript(values, runId), std::nullopt};
}

bool writesEndMarker(ScriptForm form)
{
    // Only the shell script writes the marker; a batch file writes none.
    return !platform::isWindows && form == ScriptForm::Native;
}

std::optional<int> readEndMarker(const std::string& path, const std::string& runId)
{
    const platform::FileResult file = platform::readRegularFile(path);
    if (file.fault != platform::FileFault::None)
        return std::nullopt;
    return endMarkerStatus(file.bytes, runId);
}

std::optional<components::AppError> writeCompileScript(const std::string& path, const CompileValues& values,
                                                       ScriptForm form, const std::string& runId)
{
    const ScriptBytes script = compileScriptBytes(values, form, runId);
    // Leaves before the file is touched, so a refused script does not replace an earlier one at
    // `path`.
    if (script.error)
        return script.error;
    const platform::FileResult written = platform::replaceFile(path, script.bytes);
    if (written.fault != platform::FileFault::None)
        return fileError(written);
    return std::nullopt;
}

platform::ProcessRequest compileScriptRequest(const std::string& folder, const std::string& script)
{
    platform::ProcessRequest request;
    request.workingDirectory = folder;
    if (platform::isWindows) {
        request.program = script;
    } else {
        request.program = "/bin/sh";
        // Handed to the shell as an argument, the script needs no execute permission.
        request.arguments = {script};
        request.terminal = settings::terminalCommand();
    }
    return request;
}

platform::ProcessRequest wineScriptRequest(const std::string& wine, const std::string& folder)
{
    platform::ProcessRequest request;
    request.workingDirectory = folder;
    request.program = wine;
    // The bare name is found through the working directory set above, so `folder` needs no Windows
    // spelling here.
    request.arguments = {"cmd", "/c", BatchScriptName};
    request.terminal = settings::terminalCommand();
    return request;
}

std::optional<CompileOutcome> readCompileOutcome(const std::string& resultPath)
{
    platform::FileResult file = platform::readRegularFile(resultPath);
    if (file.fault != platform::FileFault::None)
        return std::nullopt;
    CompileOutcome outcome;
    outcome.version = versionLine(file.bytes);
    outcome.error = reportsError(file.bytes);
    // Moved last, because the version and error checks above still read these bytes.
    outcome.output = std::move(file.bytes);
    return outcome;
}

} // namespace build
