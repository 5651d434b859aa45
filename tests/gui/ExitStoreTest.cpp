// What the shut-down stores when the settings hold what the window cannot take, or the store cannot
// hold what the program has: a settings file written by hand, a real file name, a real close.
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "app/logic/WindowPlacement.h"
#include "components/CommandBar.h"
#include "editor/frmEditor.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QScreen>

#include <sys/stat.h>

using namespace components;

namespace {

// Starts the program on a settings file, closes it and compares what the file then holds. The
// tests cover a value the file cannot express, a file that cannot be written, a placement that
// must survive unrounded and placements beyond the screen. Messages expected at the close are
// answered in advance, since the close itself raises them, and the settings are read back only
// after closeMain has succeeded. Sizes are stored in twips while the window works in pixels, so
// twips() converts with the dots per inch of the window's own screen.
class ExitStoreTest : public AppFixture {
protected:
    std::string twips(int pixels) const
    {
        return std::to_string(app::pixelsToTwips(pixels, main->screen()->logicalDotsPerInch()));
    }
    QByteArray settingsFile() const { return readFile("settings.ini"); }
};

TEST_F(ExitStoreTest, AFileNameWithALineBreakIsLeftOutAndTheRestIsStored)
{
    // The line break is part of a legal file name on the disk, but a settings line ends at it.
    // Such a value would be cut in two when the file is read back.
    const QString odd = path("two\nlines.pbp");
    writeFile("two\nlines.pbp", "HIGH 1\r\n");
    start();
    prompter.answerFile(odd);
    main->commandBar().tool("ID_Open").action()->trigger();
    QApplication::processEvents();
    ASSERT_EQ(main->activeDocument()->windowTitle(), odd);
    prompter.answerMessage(Answer::OK);
    ASSERT_TRUE(closeMain());

    ASSERT_EQ(prompter.records().size(), 2u); // the open dialog, then the one message
    const PromptRecord& r = prompter.records()[1];
    EXPECT_EQ(r.text, "Left out of the settings in " + path("settings.ini") +
                          ", which cannot hold their values as they are (a line break): [Startup] LastFile, "
                          "[Startup] File1. The other settings were written.");
    EXPECT_EQ(r.title, "Tallowby Lite");
    EXPECT_EQ(r.buttons, Buttons::OK);
    EXPECT_EQ(r.icon, Icon::Exclamation);
    // Keys from the same section and from another one must still be written, so one bad value does
    // not give up the whole store.
    EXPECT_EQ(setting("Startup", "Width"), "9000");
    EXPECT_EQ(setting("Startup", "WindowState"), "0");
    EXPECT_EQ(setting("Startup", "DefaultDevice"), "0");
    EXPECT_NE(setting("ViewColors", "svComment"), "<absent>");
    EXPECT_EQ(setting("Startup", "File1"), "<absent>");
    EXPECT_EQ(setting("Startup", "LastFile"), "<absent>");
    // Looks for the second half of the name in the raw bytes, where a value broken over two lines
    // would leave it even though the keys read as absent.
    EXPECT_FALSE(settingsFile().contains("lines.pbp"));
}

TEST_F(ExitStoreTest, AReadOnlySettingsFileIsLeftAsItIs)
{
    // A single key is enough here: a store that got through would add others, and the byte
    // comparison below would show it.
    const QByteArray before = "[Startup]\nTop=750\n";
    writeFile("settings.ini", before);
    const QByteArray name = QFile::encodeName(path("settings.ini"));
    ASSERT_EQ(::chmod(name.constData(), 0444), 0);
    start();
    prompter.answerMessage(Answer::OK);
    ASSERT_TRUE(closeMain());
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text,
              "The settings could not be written to " + path("settings.ini") + ": Permission denied");
    EXPECT_EQ(settingsFile(), before);
    struct stat info {};
    ASSERT_EQ(::stat(name.constData(), &info), 0);
    // The unchanged mode shows that the file was neither made writable for the store nor replaced
    // by a new file with other rights.
    EXPECT_EQ(info.st_mode & 0777, 0444u);
}

// Values that whole pixels cannot give back (at 96 dpi a pixel is 15 twips) come back as stored.
TEST_F(ExitStoreTest, APlacementReadAndStoredUnchangedComesBackAsItWas)
{
    writeFile("settings.ini", "[Startup]\nTop=10\nLeft=25\nWidth=9010\nHeight=6005\nWindowState=0\n");
    start();
    ASSERT_TRUE(closeMain());
    // At 96 dpi, 10 twips are two thirds of a pixel, so a trip through whole pixels gives 0 or 15,
    // and 9010 gives 9000 or 9015. The stored numbers can therefore only come back if they are
    // kept beside the pixels.
    EXPECT_EQ(setting("Startup", "Top"), "10");
    EXPECT_EQ(setting("Startup", "Left"), "25");
    EXPECT_EQ(setting("Startup", "Width"), "9010");
    EXPECT_EQ(setting("Startup", "Height"), "6005");
}

// The four numbers are text because they are pasted into the settings file as they stand. A flag
// that is false makes no claim: the window may still touch that edge.
struct OutOfReachCase {
    const char* name;
    const char* left;
    const char* top;
    const char* width;
    const char* height;
    // Where the window must be, as parts of the free room: its edges against the room's.
    bool fillsWidth;
    bool fillsHeight;
    bool atRight;
    bool atBottom;
    bool staysWhereStored = false;
};

class OutOfReachTest : public ExitStoreTest, public ::testing::WithParamInterface<OutOfReachCase> {};

TEST_P(OutOfReachTest, TheWindowIsKeptWithinTheScreenAndStoredSo)
{
    const OutOfReachCase& c = GetParam();
    writeFile("settings.ini", QByteArray("[Startup]\nLeft=") + c.left + "\nTop=" + c.top + "\nWidth=" + c.width +
                                  "\nHeight=" + c.height + "\nWindowState=0\n");
    start();
    const QRect room = main->screen()->availableGeometry();
    const QRect outer = main->frameGeometry();
    // Only the top left corner has to lie in the free room, since a window may stand partly over
    // the right edge, as one case below does.
    EXPECT_TRUE(room.contains(outer.topLeft())) << outer.x() << "," << outer.y();
    EXPECT_LE(outer.width(), room.width());
    EXPECT_LE(outer.height(), room.height());
    if (c.fillsWidth) {
        EXPECT_EQ(outer.width(), room.width());
    }
    if (c.fillsHeight) {
        EXPECT_EQ(outer.height(), room.height());
    }
    if (c.atRight) {
        EXPECT_EQ(outer.right(), room.right());
    }
    if (c.atBottom) {
        EXPECT_EQ(outer.bottom(), room.bottom());
    }
    if (c.staysWhereStored) {
        const double dpi = main->screen()->logicalDotsPerInch();
        EXPECT_EQ(outer.topLeft(),
                  QPoint(app::twipsToPixels(std::stoi(c.left), dpi), app::twipsToPixels(std::stoi(c.top), dpi)));
    }
    ASSERT_TRUE(closeMain());
    // The values stored are those of the outer frame as it really stands, so a placement that had
    // to be corrected is stored corrected and is not read again at the next start.
    EXPECT_EQ(setting("Startup", "Left"), twips(outer.left()));
    EXPECT_EQ(setting("Startup", "Top"), twips(outer.top()));
    EXPECT_EQ(setting("Startup", "Width"), twips(outer.width()));
    EXPECT_EQ(setting("Startup", "Height"), twips(outer.height()));
    EXPECT_TRUE(prompter.records().empty());
}

// At 96 dpi, 9000 twips are 600 pixels, so the window of overTheRightEdgeIsLeft ends at pixel
// 1200, and it must stay put even if the screen is narrower. The values of two thousand million
// still fit a 32-bit int, which ends at 2147483647, but leave little room for sums. The case names
// become part of the test names, where googletest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Stored, OutOfReachTest,
    ::testing::Values(
        OutOfReachCase{"huge", "0", "0", "2000000000", "2000000000", true, true, false, false},
        OutOfReachCase{"farRightAndBelow", "3000000", "3000000", "9000", "6000", false, false, true, true},
        OutOfReachCase{"farLeft", "-3000000", "1500", "9000", "6000", false, false, false, false},
        OutOfReachCase{"overTheRightEdgeIsLeft", "9000", "1500", "9000", "6000", false, false, false, false, true},
        OutOfReachCase{"hugeAndFarAway", "-2000000000", "2000000000", "99999999", "6000", true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
