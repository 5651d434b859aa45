#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "components/IconThemeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

namespace {

// An icon theme written by hand: the toolbar takes the theme's icon where the theme has one, from
// any folder the loader searches, and draws its own for every other name.
class ToolbarIconThemeTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_savedRoots = QIcon::themeSearchPaths();
        m_savedFallbacks = QIcon::fallbackSearchPaths();
        m_savedTheme = QIcon::themeName();
        m_savedFallbackTheme = QIcon::fallbackThemeName();
        QIcon::setThemeSearchPaths({m_root.path()});
        QIcon::setFallbackSearchPaths({m_root.filePath(QStringLiteral("pixmaps"))});
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    }

    void TearDown() override
    {
        AppFixture::TearDown();
        QIcon::setThemeSearchPaths(m_savedRoots);
        QIcon::setFallbackSearchPaths(m_savedFallbacks);
        QIcon::setThemeName(m_savedTheme);
        QIcon::setFallbackThemeName(m_savedFallbackTheme);
    }

    void writeTheme(const QString& theme, const QString& inherits, const QStringList& folders)
    {
        QDir(m_root.path()).mkpath(theme);
        QFile index(m_root.filePath(theme + QStringLiteral("/index.theme")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        QByteArray text = "[Icon Theme]\nName=" + theme.toUtf8() + "\n";
        if (!inherits.isEmpty())
            text += "Inherits=" + inherits.toUtf8() + "\n";
        text += "Directories=" + folders.join(QLatin1Char(',')).toUtf8() + "\n\n";
        for (const QString& folder : folders)
            text += "[" + folder.toUtf8() + "]\nSize=16\nType=Fixed\n\n";
        index.write(text);
    }

    void writeIcon(const QString& relativePath)
    {
        const QString file = m_root.filePath(relativePath);
        QDir().mkpath(QFileInfo(file).path());
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(file, "PNG"));
    }

    // The icon the toolbar button of a tool shows; a theme icon carries its theme name, a drawn one none.
    QString shownIconName(const char* tool)
    {
        for (QToolButton* button : main->findChildren<QToolButton*>()) {
            if (button->defaultAction() && button->defaultAction()->data().toString() == QLatin1String(tool)) {
                EXPECT_FALSE(button->icon().isNull()) << tool;
                return button->icon().name();
            }
        }
        ADD_FAILURE() << "no toolbar button for " << tool;
        return {};
    }

private:
    QTemporaryDir m_root;
    QStringList m_savedRoots;
    QStringList m_savedFallbacks;
    QString m_savedTheme;
    QString m_savedFallbackTheme;
};

TEST_F(ToolbarIconThemeTest, ThemeIconsWhereTheThemeHasThemDrawnOnesElsewhere)
{
    writeTheme(QStringLiteral("base"), {}, {QStringLiteral("16x16/actions")});
    writeTheme(QStringLiteral("desk"), QStringLiteral("base"),
               {QStringLiteral("16x16/actions"), QStringLiteral("scalable/stock/edit")});
    writeIcon(QStringLiteral("desk/16x16/actions/document-new.png"));
    writeIcon(QStringLiteral("desk/scalable/stock/edit/edit-cut.png"));
    writeIcon(QStringLiteral("base/16x16/actions/document-save.png"));
    writeIcon(QStringLiteral("pixmaps/edit-copy.png"));
    // Not a folder the theme lists: the loader never looks there.
    writeIcon(QStringLiteral("desk/unlisted/edit-paste.png"));
    QIcon::setThemeName(QStringLiteral("desk"));

    start();

    const struct {
        const char* tool;
        const char* shown;
    } cases[] = {
        {"ID_New", "document-new"},   // the theme's own folder
        {"ID_Cut", "edit-cut"},       // a deeper folder the theme lists
        {"ID_Save", "document-save"}, // a theme it inherits from
        {"ID_Copy", "edit-copy"},     // the fallback folder
        {"ID_Paste", ""},             // only in a folder the theme does not list: drawn
        {"ID_Undo", ""},              // nowhere: drawn
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownIconName(c.tool), QLatin1String(c.shown)) << c.tool;
}

TEST_F(ToolbarIconThemeTest, AnotherThemeIsLookedAtAfresh)
{
    writeTheme(QStringLiteral("first"), {}, {QStringLiteral("16x16/actions")});
    writeTheme(QStringLiteral("second"), {}, {QStringLiteral("16x16/actions")});
    writeIcon(QStringLiteral("second/16x16/actions/edit-undo.png"));
    QIcon::setThemeName(QStringLiteral("first"));
    start();
    EXPECT_EQ(shownIconName("ID_Undo"), QString());
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    main.reset();

    QIcon::setThemeName(QStringLiteral("second"));
    start();
    EXPECT_EQ(shownIconName("ID_Undo"), QStringLiteral("edit-undo"));
}

TEST_F(ToolbarIconThemeTest, FoldersListedAheadGiveTheSameIcons)
{
    writeTheme(QStringLiteral("ahead"), {}, {QStringLiteral("16x16/actions")});
    writeIcon(QStringLiteral("ahead/16x16/actions/document-new.png"));
    QIcon::setThemeName(QStringLiteral("ahead"));
    // As the program starts: the folders are listed while the main window is built.
    components::listIconThemeAhead();
    start();
    EXPECT_EQ(shownIconName("ID_New"), QStringLiteral("document-new"));
    EXPECT_EQ(shownIconName("ID_Undo"), QString());
}

TEST_F(ToolbarIconThemeTest, AThemeChangedAfterTheListingAheadIsLookedAtAfresh)
{
    writeTheme(QStringLiteral("early"), {}, {QStringLiteral("16x16/actions")});
    writeTheme(QStringLiteral("late"), {}, {QStringLiteral("16x16/actions")});
    writeIcon(QStringLiteral("late/16x16/actions/edit-undo.png"));
    QIcon::setThemeName(QStringLiteral("early"));
    components::listIconThemeAhead();
    QIcon::setThemeName(QStringLiteral("late"));
    start();
    EXPECT_EQ(shownIconName("ID_Undo"), QStringLiteral("edit-undo"));
}

} // namespace
