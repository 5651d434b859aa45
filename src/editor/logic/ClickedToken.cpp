/*
 * Answers by looking the class up in the colour settings table.
 */
#include "editor/logic/ClickedToken.h"

#include "editor/logic/ColorSettings.h"

namespace editor {

bool tokenColorApplies(int tokenClass)
{
    return classColorKey(tokenClass) != nullptr;
}

} // namespace editor
