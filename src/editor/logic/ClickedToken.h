#pragma once
// The token class under the mouse at the last mouse-up in any document window; 0 when there is
// none. The Edit menu and the Token Color command read it.

namespace editor {

extern int ClickedTokenClass;

// True for the classes the Token Color command colours: those with a colour setting.
bool tokenColorApplies(int tokenClass);

} // namespace editor
