#pragma once
// Where the compiler search finds its drives and folders: the system's, unless a test hands in its
// own.

#include "compile/logic/CompilerWalk.h"

#include <functional>
#include <string>
#include <vector>

namespace build {

struct CompilerSearchSource {
    std::function<std::vector<std::string>()> drives;
    FolderLister lister;
    WalkStyle style;
};

CompilerSearchSource systemSearchSource();

} // namespace build
