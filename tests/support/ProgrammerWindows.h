#pragma once
// The Programmer Options windows that a failed launch leaves open without modality.

#include <vector>

namespace build {
class frmProgrammer;
} // namespace build

// The visible ones, in no particular order.
std::vector<build::frmProgrammer*> openProgrammerOptions();
// Destroys every one, shown or not, so that none outlives its test.
void destroyProgrammerOptions();
