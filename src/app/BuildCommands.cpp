#include "app/CommandDispatch.h"

#include "about/MyAbout.h"
#include "app/MDIMain.h"
#include "compile/GoCompile.h"
#include "compile/ProgrammerLaunch.h"
#include "compile/ShortName.h"
#include "compile/frmCompile.h"
#include "compile/frmProgrammer.h"
#include "components/NativePath.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "platform/Process.h"

namespace app {
namespace {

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

// Saves the active document to its own path, then compiles it for the selected device.
CommandResult compile(MDIMain& main)
{
    editor::frmEditor* window = main.activeDocument();
    if (!window)
        return CommandResult::done();
    components::SourceDocument& document = window->View().document();
    const QString path = document.pathName();
    if (auto error = document.saveFile(path, main.prompter()))
        return CommandResult::failed(*error);
    build::CompileRunner& runner =
        build::compileRunnerFor(*window, main, platform::systemLauncher(), [window] { window->View().redraw(); });
    build::GoCompile(main, components::nativePath(path), runner);
    return CommandResult::done();
}

CommandResult showAbout(MDIMain& main)
{
    about::MyAbout box(main.prompter(), main.workspace(), main.dialogParent());
    main.prompter().runModal(box);
    return CommandResult::done();
}

CommandResult programmerOptions(MDIMain& main)
{
    build::runProgrammerOptions(main);
    afterDialog(main);
    return CommandResult::done();
}

} // namespace

CommandResult launchProgrammer(MDIMain& main)
{
    editor::frmEditor* active = main.activeDocument();
    if (!active)
        return CommandResult::failed(components::basicError(components::ErrObjectNotSet));
    // The device list's selection is fixed up as the compile does it before the name is taken.
    if (main.deviceIndex() < 0)
        main.setDeviceIndex(0);
    const std::string document = components::nativePath(active->View().document().pathName());
    build::GoProgram({main, platform::systemLauncher(),
                      [&main](const std::string& path) { return build::GetShortName(main.prompter(), path); }},
                     document, main.selectedDeviceName());
    return CommandResult::done();
}

std::vector<Command> buildCommands()
{
    return {
        {"ID_Compile", compile},       {"ID_CompilerOptions", compilerOptions},
        {"ID_Epic", launchProgrammer}, {"ID_ProgrammerOptions", programmerOptions},
        {"ID_About", showAbout},
    };
}

} // namespace app
