#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "app/logic/WindowPlacement.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QScreen>

namespace {

class HandEditedSettingsTest : public AppFixture {};

// The user's own file, every line of which must come through a start and an exit unchanged but for
// the values the program stores. Only the Startup keys that the exit writes are in it, so the
// order in which it writes them does not matter.
QByteArray handWritten(const QString& lastFile, const char* top, const char* width, const char* height)
{
    return "; Tallowby Lite settings, kept by hand\n"
           "# the compiler lives on a Windows share\n"
           "\n"
           "[startup]\n"
           "compilerpathname=C:\\PBP\\PBPW.EXE\n"
           "ProgrammerCommandLineOptions=-dPIC{DeviceName} \"{HexFileWinPath}\"\n"
           "CompilerCommandLineOptions=-ampasm ; not a comment\n"
           "File2=&2 /home/me/a,b.pbp\n"
           "LastFile=" +
           lastFile.toUtf8() +
           "\n"
           "  Top = " +
           QByteArray(top) +
           "\n"
           "Left=1500\n"
           "width=" +
           QByteArray(width) +
           "\n"
           "Height=" +
           QByteArray(height) +
           "\n"
           "WindowState=0\n"
           "DefaultDevice=2\n"
           "AutoComplete=1\n"
           "MyOwnKey=kept as it is   \n"
           "\n"
           "[ViewColors]\n"
           "; red comments\n"
           "svComment=255\n";
}

TEST_F(HandEditedSettingsTest, AStartAndAnExitKeepWhatTheUserWrote)
{
    const QString lastFile = path(QStringLiteral("my; first, file.pbp"));
    writeFile(QStringLiteral("settings.ini"), handWritten(lastFile, "750", "10500", "7200"));

    app::MDIMain& w = start();
    ASSERT_NE(w.activeDocument(), nullptr);
    EXPECT_EQ(w.activeDocument()->View().document().pathName(), lastFile);
    EXPECT_TRUE(w.commandBar().tool("ID_File2").isVisible());
    EXPECT_EQ(w.commandBar().tool("ID_File2").caption(), "&2 /home/me/a,b.pbp");
    EXPECT_EQ(w.commandBar().comboIndex("ID_Device"), 2);
    const double dpi = w.screen()->logicalDotsPerInch();
    const QRect outer = w.frameGeometry();
    EXPECT_EQ(outer.topLeft(), QPoint(app::twipsToPixels(1500, dpi), app::twipsToPixels(750, dpi)));
    const auto twips = [&](int pixels) { return std::to_string(app::pixelsToTwips(pixels, dpi)); };
    ASSERT_TRUE(closeMain());

    // The exit rewrites only the values; the document window adds its colours to their section.
    const QByteArray expected =
        handWritten(lastFile, "750", twips(outer.width()).c_str(), twips(outer.height()).c_str())
            .replace("  Top = 750", "  Top =750");
    const QByteArray stored = readFile(QStringLiteral("settings.ini"));
    ASSERT_TRUE(stored.startsWith(expected)) << stored.toStdString();
    for (const QByteArray& line : stored.mid(expected.size()).split('\n')) {
        const bool keyLine = line.contains('=') && !line.startsWith('[');
        EXPECT_TRUE(line.isEmpty() || keyLine) << line.toStdString();
    }
}

} // namespace
