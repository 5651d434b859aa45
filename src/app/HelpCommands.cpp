/*
 * Builds the commands that open a web or mail address. Each identifier is paired with an action
 * that works out its address only when it runs, from the sites in the settings and the program's
 * version, and hands it to the main window to open.
 */
#include "app/CommandDispatch.h"

#include "app/MDIMain.h"
#include "app/logic/HelpAddress.h"
#include "app/logic/ShellSettings.h"
#include "components/logic/ProgramVersion.h"

namespace app {
namespace {

// Read at each use, as every setting is.
HelpSites storedSites()
{
    return {settings::read(settings::Startup, settings::MakerWebSite, settings::MakerWebSiteDefault),
            settings::read(settings::Startup, settings::SupportMail, settings::SupportMailDefault),
            settings::read(settings::Startup, settings::CompilerVendorWebSite, settings::CompilerVendorWebSiteDefault)};
}

CommandAction openLink(std::string id)
{
    // The action owns its copy of the identifier, so it can run long after the caller's string is
    // gone.
    return [id = std::move(id)](MDIMain& main) {
        const std::string digits = components::versionDigits(components::programVersion());
        // An identifier that yields no address opens nothing, and the command still counts as
        // done.
        if (const auto address = helpAddress(id, storedSites(), digits))
            main.ShellOpen(QString::fromStdString(*address));
        return CommandResult::done();
    };
}

} // namespace

std::vector<Command> helpCommands()
{
    std::vector<Command> commands;
    for (const char* id : {"ID_Update", "ID_OrderOnline", "ID_ProductUpdates", "ID_BugReport", "ID_TallowbyHomePage",
                           "ID_VennickSystemsHomePage", "ID_melabs"})
        commands.push_back({id, openLink(id)});
    return commands;
}

} // namespace app
