#include "app/CommandDispatch.h"

#include "app/MDIMain.h"

namespace app {

std::vector<Command> helpCommands()
{
    return {};
}

} // namespace app
