#pragma once
// The main window's command set: its menu bar, menus, toolbar and every tool, as data.

#include "components/logic/CommandModel.h"

namespace app {

// The one command set of the main window, built on first use.
const components::CommandSet& commandSet();

} // namespace app
