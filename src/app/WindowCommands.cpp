#include "app/CommandDispatch.h"

#include "app/MDIMain.h"

namespace app {

std::vector<Command> windowCommands()
{
    return {};
}

} // namespace app
