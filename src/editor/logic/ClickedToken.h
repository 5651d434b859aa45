#pragma once
// The token class under the mouse at the last mouse-up in any document window; 0 when there is
// none. The Edit menu and the Token Color command read it.

namespace editor {

extern int ClickedTokenClass;

} // namespace editor
