#pragma once
// The token classes the Token Color command colours; the class under the mouse is kept in the
// workspace.

namespace editor {

// True for the classes the Token Color command colours: those with a colour setting.
bool tokenColorApplies(int tokenClass);

} // namespace editor
