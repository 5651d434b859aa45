#include "app/CommandDispatch.h"

#include "app/MDIMain.h"
#include "build/frmCompile.h"
#include "components/Prompter.h"

namespace app {
namespace {

// The compile run, the programmer launch, their option dialogs and the About box are not built
// yet; each command comes here, and does nothing, until its window exists.
CommandResult notBuiltYet(MDIMain&)
{
    return CommandResult::done();
}

// The main window takes the focus back from the closed dialog.
void afterDialog(MDIMain& main)
{
    main.activateWindow();
}

CommandResult compilerOptions(MDIMain& main)
{
    {
        build::frmCompile dialog(main);
        main.prompter().runModal(dialog);
    }
    afterDialog(main);
    return CommandResult::done();
}

} // namespace

std::vector<Command> buildCommands()
{
    return {
        {"ID_Compile", notBuiltYet},           // GoCompile
        {"ID_CompilerOptions", compilerOptions},
        {"ID_Epic", notBuiltYet},              // GoProgram
        {"ID_ProgrammerOptions", notBuiltYet}, // frmProgrammer
        {"ID_About", notBuiltYet},             // MyAbout
    };
}

} // namespace app
