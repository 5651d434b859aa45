// A device list and a settings file full of garbage or binary: the program starts, says what it
// cannot use, falls back to its defaults for the rest, and exits cleanly.
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "app/logic/WindowPlacement.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QFile>
#include <QScreen>

#include <sys/stat.h>

#include <cstdint>
#include <functional>

using namespace components;

namespace {

// Puts unreadable bytes, or a device, pipe or folder, where the device list or the settings file
// belongs, starts the program over it, and checks what it lists, says and stores. The file has to
// be in place before start(), and answers to expected messages are queued before the step that
// raises them; prompter.records() then tells which messages came. Each run ends in
// expectUsableThenClose(), which also shuts the window, so whatever a test needs from the window
// is read before that. The random bytes come from a fixed seed and are the same in each run, so a
// failure can be repeated.
QByteArray randomBytes(std::uint32_t seed, int size)
{
    QByteArray bytes;
    bytes.reserve(size);
    for (int i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of a generator that wraps at 2^32 repeat
        // after short cycles.
        bytes += static_cast<char>(seed >> 24);
    }
    return bytes;
}

class GarbageConfigTest : public AppFixture {
protected:
    void expectMessage(std::size_t index, const QString& text, const QString& title, Icon icon) const
    {
        // ASSERT_GT leaves only this helper: a missing record is reported without reading past the
        // end, and the calling test goes on.
        ASSERT_GT(prompter.records().size(), index);
        const PromptRecord& r = prompter.records()[index];
        EXPECT_EQ(r.kind, PromptRecord::Message);
        EXPECT_EQ(r.text, text);
        EXPECT_EQ(r.title, title);
        EXPECT_EQ(r.buttons, Buttons::OK);
        EXPECT_EQ(r.icon, icon);
    }
    // The program is up with its untitled document, and closes when asked.
    void expectUsableThenClose(app::MDIMain& w)
    {
        // The count is asserted first, since the next line goes through activeDocument().
        ASSERT_EQ(w.documents().size(), 1);
        EXPECT_EQ(w.activeDocument()->View().document().pathName(), programDir() + "/Untitled.pbp");
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(closeMain());
    }
};

// One row of the table. When make is set it decides what stands at device.ide and bytes is not
// looked at; otherwise bytes is written as the file.
struct DeviceListCase {
    const char* name;
    QByteArray bytes;                              // what device.ide holds, unless
    std::function<void(const QString& file)> make; // puts something else in its place
    QStringList listed;                            // the drop-down's items afterwards
    QStringList messages;                          // each titled "Tallowby Lite", plain
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DeviceListCase; without it a failing row would be printed as raw bytes of the struct.
void PrintTo(const DeviceListCase& c, std::ostream* out)
{
    *out << c.name;
}

class GarbageDeviceListTest : public GarbageConfigTest, public ::testing::WithParamInterface<DeviceListCase> {};

TEST_P(GarbageDeviceListTest, StartsWithWhatCanBeReadAndSaysWhatCannot)
{
    const DeviceListCase& c = GetParam();
    if (c.make) {
        // The name must be free first: making a link, a pipe or a folder fails where a file
        // already exists.
        ASSERT_TRUE(QFile::remove(path("device.ide")));
        c.make(path("device.ide"));
    } else {
        writeDeviceList(c.bytes);
    }
    // The messages come up while start() runs, so one answer for each is queued beforehand.
    for (qsizetype i = 0; i < c.messages.size(); ++i)
        prompter.answerMessage(Answer::OK);
    app::MDIMain& w = start();

    // The exact count also catches a message nobody expected, and guards the lookups by index
    // below.
    ASSERT_EQ(prompter.records().size(), std::size_t(c.messages.size()));
    for (qsizetype i = 0; i < c.messages.size(); ++i)
        expectMessage(std::size_t(i), c.messages[i], "Tallowby Lite", Icon::None);
    QStringList listed;
    for (int i = 0; i < w.commandBar().comboCount("ID_Device"); ++i)
        listed << w.commandBar().comboItem("ID_Device", i);
    // Comparing the lists checks the order of the items as well as their names.
    EXPECT_EQ(listed, c.listed);
    expectUsableThenClose(w);
}

// Random bytes would form device lines by chance: 256 KiB hold about 1024 colons and as many line
// feeds. Swapping each for a full stop keeps the size and leaves one long line without a colon,
// from which nothing can be listed.
QByteArray withoutLineEndsOrColons(QByteArray bytes)
{
    return bytes.replace(':', '.').replace('\n', '.').replace('\r', '.');
}

// Rows with a NUL in their bytes pass the length (40 and 46), since a plain literal would end at
// the NUL. The rows with make expect one listing error and two data errors, the data being read
// twice as noted at the bad port value. The row's name becomes part of the test's name, so it must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, GarbageDeviceListTest,
    ::testing::Values(
        DeviceListCase{"binaryWithoutDeviceLines", withoutLineEndsOrColons(randomBytes(7, 256 * 1024)), {}, {}, {}},
        DeviceListCase{"binaryDeviceLines",
                       QByteArray("\0\x01\x02:\xff\xfe PBC\r\n\x7f\x80 no colon\n:PORTB=8\n\x1b[2J::\r", 40),
                       {},
                       {"", "\x1b[2J"},
                       {}},
        // A name holding a NUL would reach the compiler and the programmer cut in different places.
        DeviceListCase{"nulInsideADeviceName",
                       QByteArray("PIC16\0F84: PBC PORTB=8\nPIC16F628: PBC PORTB=8\n", 46),
                       {},
                       {"PIC16F628"},
                       {}},
        // Not UTF-8: read in the code page device lists were written in, as documents are.
        DeviceListCase{"windows1252Names",
                       "PIC16F84\xb5: PBC PORTB=8\nPIC12F\xe9: PBC\n",
                       {},
                       {QString::fromUtf8("PIC16F84\u00b5"), QString::fromUtf8("PIC12F\u00e9")},
                       {}},
        DeviceListCase{"badPortValueOfTheFirstDevice",
                       "PIC16F84: PBC PORTA=x\nPIC12F675: GPIO=\n",
                       {},
                       {"PIC16F84", "PIC12F675"},
                       // once at start-up and once as the first document window is activated
                       {"Get Device Data Error: Type mismatch", "Get Device Data Error: Type mismatch"}},
        DeviceListCase{"endlessDevice",
                       {},
                       [](const QString& f) { ASSERT_TRUE(QFile::link("/dev/urandom", f)); },
                       {},
                       {"Get Micro Listing Error: it is a device", "Get Device Data Error: it is a device",
                        "Get Device Data Error: it is a device"}},
        DeviceListCase{"pipeWithoutWriter",
                       {},
                       [](const QString& f) { ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0644), 0); },
                       {},
                       {"Get Micro Listing Error: it is a named pipe", "Get Device Data Error: it is a named pipe",
                        "Get Device Data Error: it is a named pipe"}},
        DeviceListCase{"folder",
                       {},
                       [](const QString& f) { ASSERT_EQ(::mkdir(QFile::encodeName(f).constData(), 0755), 0); },
                       {},
                       {"Get Micro Listing Error: it is a folder", "Get Device Data Error: it is a folder",
                        "Get Device Data Error: it is a folder"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarbageConfigTest, BinarySettingsStartWithTheDefaultsAndKeepWorking)
{
    const QByteArray garbage = randomBytes(11, 64 * 1024);
    writeFile("settings.ini", garbage);
    app::MDIMain& w = start();
    EXPECT_TRUE(prompter.records().empty());
    const double dpi = w.screen()->logicalDotsPerInch();
    // The default size is given in twips, 1440 to the inch: at 96 dpi, 9000 by 6000 comes to 600
    // by 400 pixels. The screen's own dpi is used so that the check holds on other displays.
    EXPECT_EQ(w.frameGeometry(), QRect(0, 0, app::twipsToPixels(9000, dpi), app::twipsToPixels(6000, dpi)));
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(w.commandBar().tool(QStringLiteral("ID_File%1").arg(k)).isVisible()) << k;
    EXPECT_EQ(w.panelText(3), "PBP");
    const QRect outer = w.frameGeometry();
    expectUsableThenClose(w);
    const QByteArray stored = readFile("settings.ini");
    // The first 1000 of the 65536 bytes are enough to show that storing kept the old content in
    // front.
    EXPECT_TRUE(stored.startsWith(garbage.left(1000))) << "what the file held was dropped";

    // What the exit stored is found again among the garbage, by this start and the next.
    EXPECT_EQ(setting("Startup", "Width"), std::to_string(app::pixelsToTwips(outer.width(), dpi)));
    app::MDIMain& again = start();
    EXPECT_TRUE(prompter.records().empty());
    // The size has gone from pixels to twips and back without drifting: at 96 dpi a pixel is 15
    // twips, so 600 is stored as 9000 and read as 600.
    EXPECT_EQ(again.frameGeometry(), outer);
    expectUsableThenClose(again);
}

// An endless settings "file" gives the defaults, and the exit says why it stored nothing.
TEST_F(GarbageConfigTest, SettingsThatAreADeviceGiveTheDefaultsAndTheExitSaysSo)
{
    // Reading this link to its end would never finish, so the test can only pass if the program
    // does not try to.
    ASSERT_TRUE(QFile::link("/dev/urandom", path("settings.ini")));
    app::MDIMain& w = start();
    EXPECT_TRUE(prompter.records().empty());
    const double dpi = w.screen()->logicalDotsPerInch();
    EXPECT_EQ(w.frameGeometry(), QRect(0, 0, app::twipsToPixels(9000, dpi), app::twipsToPixels(6000, dpi)));
    // Queued only now, because the start was silent and the message belongs to the exit.
    prompter.answerMessage(Answer::OK);
    expectUsableThenClose(w);
    ASSERT_EQ(prompter.records().size(), 1u);
    expectMessage(0, "The settings could not be written to " + path("settings.ini") + ": it is a device",
                  "Tallowby Lite", Icon::Exclamation);
}

TEST_F(GarbageConfigTest, ValuesThatAreNoNumbersOrPathsGiveTheDefaults)
{
    // The length is passed because File1 holds NULs. The values fail in different ways: no digits
    // at all, twenty nines that overflow 64 bits, 1e400 beyond the range of a double, and a
    // well-formed but huge 99999. Only the silence, the default geometry and a normal exit are
    // checked.
    writeFile("settings.ini", QByteArray("[Startup]\nTop=abc\nLeft=\xff\xfe\nWidth=-99999999999999999999\n"
                                         "Height=1e400\nWindowState=zz\nDefaultDevice=99999\nFile1=\0\0\n"
                                         "CompilerType=\xff\n[ViewColors]\nsvComment=garbage\n"
                                         "[ViewFont]\nFontName=\x1b\nFontSize=-5\n",
                                         191));
    app::MDIMain& w = start();
    EXPECT_TRUE(prompter.records().empty());
    const double dpi = w.screen()->logicalDotsPerInch();
    EXPECT_EQ(w.frameGeometry(), QRect(0, 0, app::twipsToPixels(9000, dpi), app::twipsToPixels(6000, dpi)));
    expectUsableThenClose(w);
}

} // namespace
