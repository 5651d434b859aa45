#include "components/IconThemeFiles.h"
#include "components/NativePath.h"

#include "platform/Disks.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QSet>
#include <QStringList>

#include <future>
#include <optional>
#include <string>
#include <unordered_set>

namespace components {
namespace {

// What an index.theme's [Icon Theme] section says: the themes it inherits from and the folders
// that hold its icons.
struct ThemeIndex {
    QStringList parents;
    QStringList folders;
};

QStringList listValue(const QByteArray& line, qsizetype keyLength)
{
    QStringList values;
    for (const QString& value : QString::fromUtf8(line.mid(keyLength)).split(QLatin1Char(','), Qt::SkipEmptyParts))
        values.append(value.trimmed());
    return values;
}

void readIndex(const QString& path, ThemeIndex& index)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    bool inThemeSection = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith('[')) {
            // The folders' own sections follow the theme's and say nothing of their names.
            if (inThemeSection)
                return;
            inThemeSection = line == "[Icon Theme]";
        } else if (!inThemeSection) {
            continue;
        } else if (line.startsWith("Inherits=")) {
            index.parents += listValue(line, 9);
        } else if (line.startsWith("Directories=")) {
            index.folders += listValue(line, 12);
        } else if (line.startsWith("ScaledDirectories=")) {
            index.folders += listValue(line, 18);
        }
    }
}

// Every name in the folder without its last extension ("document-new" for "document-new.png").
void addNamesIn(const QString& folder, std::unordered_set<std::string>& names)
{
    const auto add = [&names](std::string name) {
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0)
            name.resize(dot);
        names.insert(std::move(name));
    };
    // Qt's resources are not in the file system; a theme may be built into the program.
    if (folder.startsWith(QLatin1Char(':'))) {
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            it.next();
            add(nativePath(it.fileName()));
        }
        return;
    }
    for (std::string& name : platform::folderNames(nativePath(folder)))
        add(std::move(name));
}

struct ThemeFiles {
    QString key;
    std::unordered_set<std::string> names;
};

// Where the icon loader looks, read from it on the window's thread; the listing itself reads only
// files, so it may run on another thread.
struct ThemePlaces {
    QString theme;
    QString fallbackTheme;
    QStringList roots;
    QStringList fallbackFolders;

    static ThemePlaces current()
    {
        return {QIcon::themeName(), QIcon::fallbackThemeName(), QIcon::themeSearchPaths(),
                QIcon::fallbackSearchPaths()};
    }
    QString key() const
    {
        return theme + QLatin1Char('\n') + fallbackTheme + QLatin1Char('\n') + roots.join(QLatin1Char('\n')) +
               QLatin1Char('\n') + fallbackFolders.join(QLatin1Char('\n'));
    }
};

ThemeFiles listThemeFiles(const ThemePlaces& places)
{
    ThemeFiles files{places.key(), {}};
    const QStringList& roots = places.roots;
    QStringList pending{places.theme, places.fallbackTheme, QStringLiteral("hicolor")};
    QSet<QString> seen;
    while (!pending.isEmpty()) {
        const QString theme = pending.takeFirst();
        if (theme.isEmpty() || seen.contains(theme))
            continue;
        seen.insert(theme);
        ThemeIndex index;
        QStringList homes;
        for (const QString& root : roots) {
            const QString home = root + QLatin1Char('/') + theme;
            if (!QFileInfo(home).isDir())
                continue;
            homes.append(home);
            readIndex(home + QStringLiteral("/index.theme"), index);
        }
        index.folders.removeDuplicates();
        for (const QString& home : homes)
            for (const QString& folder : index.folders)
                addNamesIn(home + QLatin1Char('/') + folder, files.names);
        pending += index.parents;
    }
    for (const QString& folder : places.fallbackFolders)
        addNamesIn(folder, files.names);
    return files;
}

// The listing begun ahead, taken by the first question.
std::future<ThemeFiles>& listedAhead()
{
    static std::future<ThemeFiles> listing;
    return listing;
}

} // namespace

void listIconThemeAhead()
{
#if defined(__SANITIZE_ADDRESS__)
    // As with the fonts: no thread of ours may hold the sanitizer's allocator while the start-up forks.
    return;
#endif
    std::future<ThemeFiles>& listing = listedAhead();
    if (!listing.valid())
        listing = std::async(std::launch::async, listThemeFiles, ThemePlaces::current());
}

bool iconThemeMayHave(const QString& name)
{
    static ThemeFiles files;
    const ThemePlaces places = ThemePlaces::current();
    const QString key = places.key();
    if (std::future<ThemeFiles>& ahead = listedAhead(); ahead.valid()) {
        // The folders were listed for the places of the moment the listing began: a theme changed
        // since is listed afresh below.
        ThemeFiles listed = ahead.get();
        if (listed.key == key)
            files = std::move(listed);
    }
    if (files.key != key || files.key.isEmpty())
        files = listThemeFiles(places);
    return files.names.count(nativePath(name)) != 0;
}

} // namespace components
