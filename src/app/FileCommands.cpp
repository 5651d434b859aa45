#include "app/CommandDispatch.h"

#include "app/MDIMain.h"

namespace app {

std::vector<Command> fileCommands()
{
    return {
        {"ID_Exit",
         [](MDIMain& main) {
             main.close();
             return CommandResult::done();
         }},
    };
}

} // namespace app
