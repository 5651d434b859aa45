#pragma once
// The Browse buttons of the option dialogs: the open-file dialog for a program's path.

#include "components/Prompter.h"

#include <QString>

#include <optional>

namespace build {

// The chosen file, or nothing when the user cancelled or confirmed an empty name (which says
// "No filename entered.").
std::optional<QString> browseForFile(components::Prompter& prompter, const components::FileDialogRequest& request);

} // namespace build
