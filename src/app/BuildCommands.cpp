#include "app/CommandDispatch.h"

#include "app/MDIMain.h"

#include "about/MyAbout.h"
#include "components/Prompter.h"

namespace app {
namespace {

// The compile run, the programmer launch, their option dialogs and the About box are not built
// yet; each command comes here, and does nothing, until its window exists.
CommandResult notBuiltYet(MDIMain&)
{
    return CommandResult::done();
}

CommandResult showAbout(MDIMain& main)
{
    about::MyAbout box(main.prompter(), main.dialogParent());
    main.prompter().runModal(box);
    return CommandResult::done();
}

} // namespace

std::vector<Command> buildCommands()
{
    return {
        {"ID_Compile", notBuiltYet},           // GoCompile
        {"ID_CompilerOptions", notBuiltYet},   // frmCompile
        {"ID_Epic", notBuiltYet},              // GoProgram
        {"ID_ProgrammerOptions", notBuiltYet}, // frmProgrammer
        {"ID_About", showAbout},
    };
}

} // namespace app
