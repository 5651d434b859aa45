#pragma once
// The filters of the file dialogs that open and save source files, in the common dialog's
// "|"-separated form (components::qtFileFilter turns them into the Qt form).

namespace editor {

inline constexpr const char* OpenFilter =
    "All Source Code Files|*.bas;*.pbp;*.pbc|PicBasic Pro Source Code (*.pbp)|*.pbp|"
    "PicBasic Source Code (*.pbc)|*.pbc|Basic Source Code (*.bas)|*.bas|All Files (*.*)|*.*|";

inline constexpr const char* SaveAsFilter = "PicBasic Pro Source Code (*.pbp)|*.pbp|PicBasic Source Code (*.pbc)|*.pbc|"
                                            "Basic Source Code (*.bas)|*.bas|All Files (*.*)|*.*|";

} // namespace editor
