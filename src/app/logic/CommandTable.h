#pragma once
// The main window's command set: its menu bar, menus, toolbar and every tool, as data.

#include "components/logic/CommandModel.h"

#include <string>
#include <vector>

namespace app {

// The entries of the Tools menu, top to bottom.
std::vector<std::string> toolsMenu();

// The one command set of the main window, built on first use.
const components::CommandSet& commandSet();

} // namespace app
