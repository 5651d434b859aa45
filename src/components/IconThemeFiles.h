#pragma once
// Whether the icon theme can hold an icon of a name, from one listing of the theme's folders.
// Qt's icon loader probes every folder of the theme, and of the themes it inherits from, once per
// name and extension; where the theme's icon cache is missing or older than its folders that is
// thousands of file lookups for a toolbar, paid before the first paint.

#include <QString>

namespace components {

// False only when no file of that name (any extension) is under the current theme, the themes it
// inherits from, hicolor, or the fallback folders; true means the loader has to be asked.
bool iconThemeMayHave(const QString& name);

// Lists the theme's folders on a thread of their own, for the first iconThemeMayHave to take: at
// the start, once the application object exists, while the main window is being built.
void listIconThemeAhead();

} // namespace components
