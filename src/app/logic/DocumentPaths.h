#pragma once
// The paths the file commands reason about: the number of the next untitled document and whether
// a path names a document that is open already.

#include <functional>
#include <string>
#include <vector>

namespace app {

// How two paths are compared. Windows file names ignore letter case; Linux ones do not, and there
// two files whose names differ only in case are two files.
enum class PathCase { Exact, IgnoreCase };

// The rule of the file system the program runs on.
PathCase nativePathCase();

// Paths compared under `rule`; IgnoreCase folds the letters A to Z only.
bool samePath(const std::string& a, const std::string& b, PathCase rule);

// folder + separator + "Untitled" + n + ".pbp".
std::string untitledPath(const std::string& folder, const std::string& separator, int n);

// The smallest n from 1 up whose untitled path no caption contains (letter case ignored). Each
// caption found raises n by one, and the raised n is tested against every caption again.
// An untitled path that `blocked` refuses (something that is no document stands there) counts as
// found too.
int untitledNumber(const std::vector<std::string>& captions, const std::string& folder, const std::string& separator,
                   const std::function<bool(const std::string&)>& blocked = {});

} // namespace app
