#include "components/IconThemeFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QSet>
#include <QStringList>

namespace components {
namespace {

// The names a theme says it inherits from, from its index.theme in any of the search folders.
QStringList parentsOf(const QString& theme, const QStringList& roots)
{
    QStringList parents;
    for (const QString& root : roots) {
        QFile index(root + QLatin1Char('/') + theme + QStringLiteral("/index.theme"));
        if (!index.open(QIODevice::ReadOnly))
            continue;
        while (!index.atEnd()) {
            const QString line = QString::fromUtf8(index.readLine()).trimmed();
            if (line.startsWith(QLatin1String("Inherits="))) {
                for (const QString& name : line.mid(9).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    parents.append(name.trimmed());
            }
        }
    }
    return parents;
}

void addNamesUnder(const QString& folder, QDirIterator::IteratorFlags flags, QSet<QString>& names)
{
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, flags);
    while (it.hasNext()) {
        it.next();
        names.insert(it.fileInfo().completeBaseName());
    }
}

struct ThemeFiles {
    QString key;
    QSet<QString> names;
};

ThemeFiles listThemeFiles(const QString& key)
{
    ThemeFiles files{key, {}};
    const QStringList roots = QIcon::themeSearchPaths();
    QStringList pending{QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("hicolor")};
    QSet<QString> seen;
    while (!pending.isEmpty()) {
        const QString theme = pending.takeFirst();
        if (theme.isEmpty() || seen.contains(theme))
            continue;
        seen.insert(theme);
        for (const QString& root : roots)
            addNamesUnder(root + QLatin1Char('/') + theme,
                          QDirIterator::Subdirectories | QDirIterator::FollowSymlinks, files.names);
        pending.append(parentsOf(theme, roots));
    }
    for (const QString& folder : QIcon::fallbackSearchPaths())
        addNamesUnder(folder, QDirIterator::NoIteratorFlags, files.names);
    return files;
}

} // namespace

bool iconThemeMayHave(const QString& name)
{
    static ThemeFiles files;
    const QString key = QIcon::themeName() + QLatin1Char('\n') + QIcon::fallbackThemeName() + QLatin1Char('\n') +
                        QIcon::themeSearchPaths().join(QLatin1Char('\n')) + QLatin1Char('\n') +
                        QIcon::fallbackSearchPaths().join(QLatin1Char('\n'));
    if (files.key != key || files.key.isEmpty())
        files = listThemeFiles(key);
    return files.names.contains(name);
}

} // namespace components
