/*
 * Picks the windows out of the application's top-level widgets by their type; the search skips
 * hidden ones, the clean-up deletes those too.
 */
#include "support/ProgrammerWindows.h"

#include "compile/frmProgrammer.h"

#include <QApplication>

std::vector<build::frmProgrammer*> openProgrammerOptions()
{
    std::vector<build::frmProgrammer*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<build::frmProgrammer*>(w); d && d->isVisible())
            found.push_back(d);
    return found;
}

void destroyProgrammerOptions()
{
    // topLevelWidgets() returns a list of its own, so a deletion does not change the list being
    // walked.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<build::frmProgrammer*>(w))
            delete w;
}
