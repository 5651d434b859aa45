#pragma once
// What the Goto Line dialog's field asks for: the line (from 0) the caret goes to.

#include <optional>
#include <string>

namespace editor {

// `typed` is the field's text, `lineCount` the document's lines (at least 1). The line is counted
// from 1 as the user sees it; 0 is taken as the first line and a number past the end (however
// many digits) as the last. Nothing (nullopt) for an empty field or one that holds anything but
// digits.
std::optional<int> gotoLineTarget(const std::string& typed, int lineCount);

} // namespace editor
