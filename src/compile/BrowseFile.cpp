/*
 * Runs the open-file dialog and passes on only a name that is not empty, so callers need to test
 * just for nothing.
 */
#include "compile/BrowseFile.h"

namespace build {

std::optional<QString> browseForFile(components::Prompter& prompter, const components::FileDialogRequest& request)
{
    std::optional<QString> chosen = prompter.openFile(request);
    // Cancelling stays silent, unlike an empty name.
    if (!chosen)
        return std::nullopt;
    if (chosen->isEmpty()) {
        prompter.message(QStringLiteral("No filename entered."), QStringLiteral("File Error"), components::Buttons::OK,
                         components::Icon::None);
        return std::nullopt;
    }
    return chosen;
}

} // namespace build
