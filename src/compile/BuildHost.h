#pragma once
// What the compile layer's windows (the compile run, the option dialogs) need of the main window.
// The main window implements it; tests hand in a recording fake.

#include "compile/CompileSession.h"
#include "compile/logic/ErrorLocation.h"
#include "components/logic/AppError.h"
#include "workspace/logic/Workspace.h"

#include <string>
#include <vector>

class QWidget;

namespace components {
class Prompter;
} // namespace components

namespace build {

class BuildHost {
public:
    virtual ~BuildHost() = default;
    virtual components::Prompter& prompter() = 0;
    // The state the whole program shares: the dialect, the device's ports, the version line ...
    virtual workspace::Workspace& workspace() = 0;
    // The compile monitors and the output window of this main window.
    virtual CompileSession& compileSession() = 0;
    // The common error report: "Error(", the number, "): " and the description, titled "File Error".
    virtual void showError(const components::AppError& error) = 0;
    // The device list's selected entry from its fourth character on, as the compiler and the
    // programmer take it; empty when nothing is selected.
    virtual std::string selectedDeviceName() const = 0;
    // The device list's selected index, -1 when nothing is selected.
    virtual int deviceIndex() const = 0;
    // Selects an entry of the device list; an index outside the list leaves it as it is.
    virtual void setDeviceIndex(int index) = 0;
    // PBPMode has changed: the dialect panel shows it and the device list is refilled for it,
    // with the selected index kept.
    virtual void dialectChanged() = 0;
    // Shows the Compiler Options dialog modally, as its command does.
    virtual void showCompilerOptions() = 0;
    // The window that owns the dialogs of the build.
    virtual QWidget* dialogParent() = 0;
    // Opens the document at `where.file` (a full path), or activates its window when it is open, and
    // puts the caret on `where.line` (from 1), scrolled into view. False when the file cannot be shown.
    virtual bool showSourceLine(const SourceLine& where) = 0;
    // The lines the last compile reported, by full path, to be marked in their documents; the marks
    // of the compile before go.
    virtual void markSourceLines(const std::vector<SourceLine>& lines) = 0;
};

} // namespace build
