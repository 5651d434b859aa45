#pragma once
// A path as the platform layer takes it: UTF-8 on Windows, where its wide functions do the rest,
// and the file system's own bytes elsewhere.
//
// The one crossing between a path as the program holds it (QString) and the platform layer's text:
// QFile::encodeName and decodeName give the ANSI code page on Windows and are not used elsewhere.
//
// Elsewhere a name need not be valid UTF-8. Each byte that is no part of a UTF-8 character is held
// in a QString as a lone low surrogate (U+DC80 to U+DCFF), and nativePath gives that byte back,
// so such a name reaches the file system byte for byte as it came.

#include <QString>

#include <string>

namespace components {

std::string nativePath(const QString& path);

// The path as the program holds it, from the platform layer's form.
QString pathFromNative(const std::string& path);

// The one spelling of the path that captions, lists and settings use (platform::normalPath).
QString normalPath(const QString& path);

// True when the two paths name one file (platform::sameFile).
bool sameFile(const QString& a, const QString& b);

} // namespace components
