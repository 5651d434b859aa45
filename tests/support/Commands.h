#pragma once
// Choosing commands as a user does: the menu item or toolbar button's action, a menu opened.

#include <QString>
#include <QStringList>

class QAction;
class ScriptedPrompter;

namespace app {
class MDIMain;
}

// Triggers the action of tool `id` (a disabled one does nothing, as a greyed item does).
void choose(app::MDIMain& main, const QString& id);
// Opens the menu of `menuId` as a click on its title does, and closes it again.
void openMenu(app::MDIMain& main, const QString& menuId);
// The entries of a menu as the user reads them; a separator reads "-".
QStringList menuTexts(app::MDIMain& main, const QString& menuId);
// The entry of a menu with that text, or nullptr.
QAction* menuEntry(app::MDIMain& main, const QString& menuId, const QString& text);
// File > Open with the dialog answered `path`, an existing file; the window it opens is active.
void openFromFileMenu(app::MDIMain& main, ScriptedPrompter& prompter, const QString& path);
