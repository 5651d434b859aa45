#include "app/CommandDispatch.h"

#include "app/MDIMain.h"
#include "build/ProgrammerLaunch.h"
#include "build/frmProgrammer.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "platform/Process.h"
#include "settings/Store.h"

#include <filesystem>
#include <system_error>

namespace app {
namespace {

// The compile run, its option dialog and the About box are not built yet; each command comes
// here, and does nothing, until its window exists.
CommandResult notBuiltYet(MDIMain&)
{
    return CommandResult::done();
}

// The short form of an existing path as the programmer's templates ask for it: the absolute path,
// or empty text after the invalid-path message.
std::string shortName(MDIMain& main, const std::string& path)
{
    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec))
        return std::filesystem::absolute(path, ec).string();
    const std::string telephone = settings::read(settings::Startup, "SupportTelephone", "");
    main.prompter().message(QString::fromStdString("Error! Invalid Path or File Name: " + path + "\r" +
                                                   "If problem persists contact Vennick Systems at " + telephone),
                            QStringLiteral("Tallowby Lite"), components::Buttons::OK, components::Icon::Critical);
    return {};
}

CommandResult launchProgrammer(MDIMain& main)
{
    editor::frmEditor* active = main.activeDocument();
    if (!active)
        return CommandResult::failed({91, "Object variable or With block variable not set"});
    // The device list's selection is fixed up as the compile does it before the name is taken.
    if (main.deviceIndex() < 0)
        main.setDeviceIndex(0);
    const std::string document = active->View().document().pathName().toStdString();
    build::GoProgram({main, platform::systemLauncher(), [&main](const std::string& path) { return shortName(main, path); }},
                     document, main.selectedDeviceName());
    return CommandResult::done();
}

CommandResult programmerOptions(MDIMain& main)
{
    build::runProgrammerOptions(main);
    // The after-dialog step: the main window takes the focus back from the closed dialog.
    main.activateWindow();
    return CommandResult::done();
}

} // namespace

std::vector<Command> buildCommands()
{
    return {
        {"ID_Compile", notBuiltYet},         // GoCompile
        {"ID_CompilerOptions", notBuiltYet}, // frmCompile
        {"ID_Epic", launchProgrammer},
        {"ID_ProgrammerOptions", programmerOptions},
        {"ID_About", notBuiltYet}, // MyAbout
    };
}

} // namespace app
