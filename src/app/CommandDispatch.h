#pragma once
// The dispatcher of the main window's commands: one table from tool identifier to action. The
// actions live by area in their own files; the dispatcher only finds them, reports their errors and
// then activates the document window that a Window-menu entry names.

#include "components/logic/AppError.h"

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace components {
class SourceView;
} // namespace components

namespace app {

class MDIMain;

// How an action ended. `Ended`: it stopped early and has said why itself (or the user cancelled);
// `Failed`: the error goes to ShowError unless it is the dialogs' cancel code. Either way the
// window activation step is skipped.
struct CommandResult {
    enum Kind { Done, Ended, Failed };
    Kind kind = Done;
    components::AppError error;

    static CommandResult done() { return {}; }
    static CommandResult ended() { return {Ended, {}}; }
    static CommandResult failed(components::AppError e) { return {Failed, std::move(e)}; }
    bool ok() const { return kind == Done; }
};

using CommandAction = std::function<CommandResult(MDIMain&)>;

// An action on the active document window's editor control. With no document window open it fails
// with error 91, as a command on a missing object does.
CommandAction onActiveView(std::function<void(MDIMain&, components::SourceView&)> step);

struct Command {
    std::string id;
    CommandAction action;
};

// Opens `path` in a new document window, counted among the open files ("File Already Open!" when a
// window has it already); FileCommands.cpp.
CommandResult openCounted(MDIMain& main, const QString& path, bool missingOpensEmpty, bool becomesRecent = false);

// Starts the configured programmer for the document at `documentPath` (native form) with the
// selected device: what Launch Programmer does with the active document, and Compile and Program
// with the one it compiled clean; BuildCommands.cpp.
void launchProgrammerFor(MDIMain& main, const std::string& documentPath);
// The same for the device named `deviceName` (as the compile takes it).
void launchProgrammerFor(MDIMain& main, const std::string& documentPath, const std::string& deviceName);

// Each area's commands, defined in the file of that name.
std::vector<Command> fileCommands();       // FileCommands.cpp
std::vector<Command> editCommands();       // EditCommands.cpp
std::vector<Command> windowCommands();     // WindowCommands.cpp: margins and window arrangement
std::vector<Command> helpCommands();       // HelpCommands.cpp
std::vector<Command> buildCommands();      // BuildCommands.cpp
std::vector<Command> colorCommands();      // ColorCommands.cpp
std::vector<Command> toolsCommands();      // ToolsCommands.cpp: the serial monitor, configuration bits
std::vector<Command> navigationCommands(); // Navigation.cpp: the outline, Go to Definition, Back, Forward

// The identifiers of the command set that run no action of their own: menu and submenu titles
// (except ID_Edit), the device list and the file count label.
const std::vector<std::string>& identifiersWithoutAction();

class CommandDispatch {
public:
    CommandDispatch();
    // The action of exactly this identifier (case counts), or nullptr.
    const CommandAction* find(const QString& id) const;
    // SSActiveToolBars1_ToolClick's steps: the action, its error report, then the activation of
    // the document windows whose caption is the identifier.
    void dispatch(MDIMain& main, const QString& id) const;

private:
    std::map<QString, CommandAction> m_actions;
};

} // namespace app
