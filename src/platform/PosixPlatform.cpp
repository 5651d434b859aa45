#include "platform/Platform.h"
#include "platform/PlatformDetail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace platform {
namespace {

QString settingsFile(const std::string& app)
{
    if (const char* over = std::getenv("RAVELIN_SETTINGS"); over && *over)
        return QString::fromLocal8Bit(over);
    QString base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = QString::fromLocal8Bit(xdg);
    else
        base = QString::fromLocal8Bit(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.config";
    const QString name = QString::fromStdString(app);
    return base + "/" + name + "/" + name + ".ini";
}

QString groupKey(const std::string& section, const std::string& key)
{
    return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}

} // namespace

std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    QSettings store(settingsFile(app), QSettings::IniFormat);
    const QVariant value = store.value(groupKey(section, key));
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value with commas reads back as a list; the store only ever holds text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(", ").toStdString();
    return value.toString().toStdString();
}

bool saveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value)
{
    QSettings store(settingsFile(app), QSettings::IniFormat);
    store.setValue(groupKey(section, key), QString::fromStdString(value));
    store.sync();
    return store.status() == QSettings::NoError;
}

std::string settingsLocation(const std::string& app)
{
    return settingsFile(app).toStdString();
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
