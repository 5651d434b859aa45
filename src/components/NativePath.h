#pragma once
// A path as the platform layer takes it: UTF-8 on Windows, where its wide functions do the rest,
// and the file system's own bytes elsewhere.

#include <QFile>
#include <QString>

#include <string>

namespace components {

inline std::string nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    // QFile::encodeName gives the ANSI code page here, which loses every letter outside it.
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

} // namespace components
