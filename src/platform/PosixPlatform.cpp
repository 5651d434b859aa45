#include "platform/Platform.h"
#include "platform/PlatformDetail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace platform {

std::optional<std::string> environmentValue(const std::string& name)
{
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
    return std::nullopt;
}

std::string nativeProgramDirectory()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    const std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

std::string applicationName()
{
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    return "ravelin";
}

std::vector<std::string> commandLineDocuments()
{
    std::vector<std::string> documents;
    if (!QCoreApplication::instance())
        return documents;
    const std::string workingDirectory = QDir::currentPath().toStdString();
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        documents.push_back(posixAbsolutePath(arguments.at(i).toStdString(), workingDirectory));
    return documents;
}

std::string separator()
{
    return "/";
}

bool shellOpen(const std::string& address)
{
    const QString text = QString::fromStdString(address);
    if (text.isEmpty())
        return false;
    const QUrl url(text);
    // Anything without a scheme of its own is a path, and a path that does not exist cannot open.
    const bool isUrl = url.isValid() && url.scheme().size() > 1;
    if (!isUrl && !QFileInfo::exists(text))
        return false;
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty())
        return false;
    return QProcess::startDetached(opener, {text});
}

} // namespace platform
