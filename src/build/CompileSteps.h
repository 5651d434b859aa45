#pragma once
// The steps of a compile run between the windows and the system, without Qt so that the Windows
// build runs them under test as they are: the compile script written, the request that starts it,
// and the compiler's result read back.

#include "build/logic/CompileScript.h"
#include "components/logic/AppError.h"
#include "platform/Process.h"

#include <optional>
#include <string>

namespace build {

// Runpb.bat on Windows, runpb.sh elsewhere.
extern const char* const CompileScriptName;
// How the compile run's paths are joined.
extern const char CompileSeparator;

// The script's bytes for this system. On Windows the batch file is in the ANSI code page, which is
// how the command interpreter reads it; the short names keep paths ASCII, but an option text or a
// path on a volume without short names may hold a letter the code page lacks. The script is then
// refused with error 5, naming its line, rather than written with a mangled name in it.
struct ScriptBytes {
    std::string bytes;
    std::optional<components::AppError> error;
};
ScriptBytes compileScriptBytes(const CompileValues& values);

// Writes the script to `path` in one step; the error to report when it cannot.
std::optional<components::AppError> writeCompileScript(const std::string& path, const CompileValues& values);

// How the script is started: the batch file itself on Windows, the shell with the script elsewhere
// (in the configured terminal when it runs in a console).
platform::ProcessRequest compileScriptRequest(const std::string& folder, const std::string& script);

// The compiler's output in temp.dat, with what the monitor reads from it.
struct CompileOutcome {
    std::string output;
    std::optional<std::string> version;
    bool error = false;
};
// Nothing while the result file cannot be read (not yet written, or still held by the compiler).
std::optional<CompileOutcome> readCompileOutcome(const std::string& resultPath);

} // namespace build
