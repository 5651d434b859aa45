#include "editor/logic/ClickedToken.h"

namespace editor {

int ClickedTokenClass = 0;

} // namespace editor
