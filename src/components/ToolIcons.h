#pragma once
// Toolbar icons drawn in code, for desktops whose icon theme lacks them (or that have none).

#include <QIcon>
#include <QString>

namespace components {

// A drawn icon for a freedesktop icon name ("document-new", "edit-cut" ...); null when none.
QIcon drawnIcon(const QString& themeName);

// The theme's icon of that name, else the drawn one.
QIcon themedIcon(const QString& themeName);

} // namespace components
