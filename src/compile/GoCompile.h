#pragma once
// GoCompile: compiles one saved document with the configured compiler. It writes the compile
// script (Runpb.bat on Windows, runpb.sh elsewhere) beside the program, or into the per-user data
// folder when the program's folder cannot be written (a second running copy: into a folder of its
// own), starts it, and hands the watching to the document window's CompileRunner and the showing
// to CompilerScreen.

#include <functional>
#include <string>

class QObject;

namespace platform {
class ProcessLauncher;
}

namespace build {

class BuildHost;
class CompileRunner;
struct CompileSession;

// The folder that holds this running copy's compile script and temp.dat, claimed in `session`.
std::string compileFolder(CompileSession& session);

void GoCompile(BuildHost& host, const std::string& sourcePath, CompileRunner& runner);

// The compile monitor of a document window, made on its first compile: its result goes to the
// output window, and each tick calls `redraw` (the document's view).
CompileRunner& compileRunnerFor(QObject& documentWindow, BuildHost& host, platform::ProcessLauncher& launcher,
                                std::function<void()> redraw);

} // namespace build
