#pragma once
// The steps of a compile run between the windows and the system, without Qt so that the Windows
// build runs them under test as they are: the compile script written, the request that starts it,
// and the compiler's result read back.

#include "compile/logic/CompileScript.h"
#include "components/logic/AppError.h"
#include "platform/Process.h"

#include <optional>
#include <string>

namespace build {

// Runpb.bat on Windows, runpb.sh elsewhere.
extern const char* const CompileScriptName;
// How the compile run's paths are joined.
extern const char CompileSeparator;

// The batch file's name wherever it is written, Windows or Wine.
extern const char* const BatchScriptName;

// Native: the script of this system. Wine: the Windows batch file on another system, for Wine's
// command interpreter; its paths are Wine's short names.
enum class ScriptForm { Native, Wine };

// The script's bytes for this system. On Windows the batch file is in the ANSI code page, which is
// how the command interpreter reads it; the short names keep paths ASCII, but an option text or a
// path on a volume without short names may hold a letter the code page lacks. The script is then
// refused with error 5, naming its line, rather than written with a mangled name in it. Under Wine
// the code page is the user's locale's, so only ASCII is written and any other letter is refused.
struct ScriptBytes {
    std::string bytes;
    std::optional<components::AppError> error;
};
// `runId` names the run in the POSIX script's end marker; the batch files have none.
ScriptBytes compileScriptBytes(const CompileValues& values, ScriptForm form = ScriptForm::Native,
                               const std::string& runId = {});

// Writes the script to `path` in one step; the error to report when it cannot.
std::optional<components::AppError> writeCompileScript(const std::string& path, const CompileValues& values,
                                                       ScriptForm form = ScriptForm::Native,
                                                       const std::string& runId = {});
// Whether the script of `form` writes an end marker (EndMarkerName beside temp.dat) when it ends.
bool writesEndMarker(ScriptForm form);
// The exit status in the end marker at `path` when it is run `runId`'s; nothing before that.
std::optional<int> readEndMarker(const std::string& path, const std::string& runId);

// How the script is started: the batch file itself on Windows, the shell with the script elsewhere
// (in the configured terminal when it runs in a console).
platform::ProcessRequest compileScriptRequest(const std::string& folder, const std::string& script);
// The batch file in `folder` run by Wine's command interpreter (`wine` cmd /c Runpb.bat), with no
// shell in between; in the configured terminal when it runs in a console.
platform::ProcessRequest wineScriptRequest(const std::string& wine, const std::string& folder);

// The compiler's output in temp.dat, with what the monitor reads from it.
struct CompileOutcome {
    std::string output;
    std::optional<std::string> version;
    bool error = false;
};
// Nothing while the result file cannot be read (not yet written, or still held by the compiler).
std::optional<CompileOutcome> readCompileOutcome(const std::string& resultPath);

} // namespace build
