#include "app/CommandDispatch.h"

#include "app/MDIMain.h"

namespace app {

std::vector<Command> editCommands()
{
    return {};
}

} // namespace app
