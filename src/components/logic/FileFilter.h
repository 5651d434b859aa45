#pragma once
// File dialog filters are written as the classic common dialog takes them: description and
// pattern pairs separated by "|", with a closing "|". The Qt dialogs take another form.

#include <string>
#include <string_view>

namespace components {

// "Basic Source Code (*.bas)|*.bas|All Files (*.*)|*.*|" becomes
// "Basic Source Code (*.bas);;All Files (*)": each description ends with its patterns in
// parentheses (replacing a pattern list it already shows), ";" between patterns becomes a blank,
// and "*.*" becomes "*", since on Linux "*.*" would pass only names with a dot.
std::string qtFileFilter(std::string_view pipeSeparated);

} // namespace components
