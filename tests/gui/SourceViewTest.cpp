// The editor control's files, document edits, colouring and colour tables.
#include "components/SourceView.h"

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <cstdint>

using namespace components;
using Sci = QsciScintillaBase;

namespace {

// Gives each test its own folder and control. The view is declared after the folder and so is
// destroyed first, while the folder still exists.
class SourceViewTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A failed assertion leaves only this helper, not the test that called it.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        // The marker keeps a file that can't be opened from passing for an empty one, which
        // matters for the "empty" case below.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    long styleAt(int column, int line) const // the style byte as painted, without forcing styling
    {
        // Scintilla addresses styles by byte, so the line and character index are turned into a
        // byte position first.
        const long pos = m_view.editor()->positionFromLineIndex(line, column);
        return m_view.editor()->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(pos));
    }

    QTemporaryDir m_dir;
    SourceView m_view;
};

TEST_F(SourceViewTest, FilesRoundTripByteForByte)
{
    // The cases cover each kind of line end, alone and mixed, with and without one at the end of
    // the file. In "latin1" the byte e9 is followed by a space, which is not valid UTF-8, so the
    // other text mode is expected. The byte order mark stays in the text as its first character.
    // "nul" passes its length of 6, since a plain literal would end at the zero byte.
    const struct {
        const char* name;
        QByteArray bytes;
        bool utf8;
        QString firstLine;
    } cases[] = {
        {"crlf", "HIGH 1\r\nLOW 2\r\n", true, "HIGH 1"},
        {"lf", "HIGH 1\nLOW 2\n", true, "HIGH 1"},
        {"mixed", "a\r\nb\nc\rd", true, "a"},
        {"cr", "a\rb\r", true, "a"},
        {"latin1", "caf\xe9 ' \xb0\r\n\xff", false, QString::fromLatin1("caf\xe9 ' \xb0")},
        {"bom",
         "\xef\xbb\xbf"
         "caf\xc3\xa9\n",
         true,
         QString::fromUtf8("\xef\xbb\xbf"
                           "caf\xc3\xa9")},
        {"empty", "", true, ""},
        {"nul", QByteArray("a\0b\r\nc", 6), true, QString::fromLatin1("a\0b", 3)},
    };
    // One control loads all the files in turn, so each load must also clear the undo history and
    // the modified flag left by the case before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("in", c.bytes);
        // Loading and saving return an optional error, so a false result means success.
        ASSERT_FALSE(m_view.document().loadFile(path("in")));
        EXPECT_EQ(m_view.document().isUtf8(), c.utf8);
        EXPECT_EQ(m_view.document().bytes(), c.bytes);
        EXPECT_EQ(m_view.document().getLine(0), c.firstLine);
        EXPECT_FALSE(m_view.document().isModified());
        EXPECT_FALSE(m_view.document().canUndo());
        ASSERT_FALSE(m_view.document().saveFile(path("out")));
        EXPECT_EQ(read("out"), c.bytes);

        // Column 1 lies past the end of the line in the "empty" case. The edit must still change
        // the bytes there, and undo must bring back an empty document.
        m_view.document().insertImpl(1, 0, "x\ty", false);
        m_view.document().updateViews(128, 0, 0, 0, 0);
        EXPECT_TRUE(m_view.document().isModified());
        EXPECT_NE(m_view.document().bytes(), c.bytes);
        m_view.document().undo();
        EXPECT_FALSE(m_view.document().isModified());
        // Saved again after the undo, to show that the edit left no changed line ends or encoding
        // behind.
        ASSERT_FALSE(m_view.document().saveFile(path("out")));
        EXPECT_EQ(read("out"), c.bytes);
    }
}

// Whatever a file holds, loading and saving it again changes nothing, in either text mode.
TEST_F(SourceViewTest, RandomBytesRoundTrip)
{
    // The fixed start value gives the same bytes in each run, so the round number printed on
    // failure is enough to repeat it. The unsigned arithmetic wraps at 32 bits, which is well
    // defined.
    std::uint32_t seed = 2026;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 40; ++round) {
        QByteArray bytes;
        const int length = int(next() % 3000);
        const bool ascii = round % 2 == 0; // half of them valid UTF-8 (plain ASCII with line ends)
        for (int i = 0; i < length; ++i) {
            const auto b = static_cast<char>(next() % (ascii ? 128 : 256));
            // Bytes 0, 37, 74 and so on are line ends, so there are lines even where chance gives
            // none: a carriage return in rounds divisible by three, a line feed in the others. The
            // random bytes between may be line ends or zeros too.
            bytes += (i % 37 == 0) ? (round % 3 == 0 ? '\r' : '\n') : b;
        }
        write("rnd", bytes);
        ASSERT_FALSE(m_view.document().loadFile(path("rnd"))) << round;
        ASSERT_FALSE(m_view.document().saveFile(path("rnd.out"))) << round;
        ASSERT_EQ(read("rnd.out"), bytes) << round;
    }
}

TEST_F(SourceViewTest, MissingFileLeavesTextAlone)
{
    m_view.setText("keep me");
    // The load must fail before it touches the text, so that a wrong file name costs the user
    // nothing.
    const std::optional<AppError> error = m_view.document().loadFile(path("missing.pbp"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, 53);
    EXPECT_EQ(error->description, "File not found");
    EXPECT_EQ(m_view.text(), "keep me");
}

TEST_F(SourceViewTest, FailedSaveReportsAndKeepsEverything)
{
    write("plain", "a file, not a folder");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
    m_view.setText("new text");
    // Three ways for a save to fail: a path below a plain file, a path that is itself a folder,
    // and a path in a folder that does not exist. All three give the same error number.
    for (const QString& target : {path("plain/child.pbp"), path("folder"), path("gone/child.pbp")}) {
        SCOPED_TRACE(target.toStdString());
        const std::optional<AppError> error = m_view.document().saveFile(target);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number, 75);
        EXPECT_TRUE(error->description.starts_with("Path/File access error")) << error->description;
        // The document must still count as modified, or the unsaved text could be dropped without
        // a question.
        EXPECT_TRUE(m_view.document().isModified());
    }
    EXPECT_EQ(read("plain"), "a file, not a folder");
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

// A write that fails part way (here: over the file-size limit, which binds root too) must leave
// the old file as it was, which a save that truncates the file first cannot do.
TEST_F(SourceViewTest, WriteFailureLeavesOldFileIntact)
{
    write("doc.pbp", "old content\r\n");
    // 65536 characters, 16 times the limit set below, so the write can't fit.
    m_view.setText(QString(64 * 1024, QLatin1Char('x')));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. An ordinary process may raise that again up to the hard
    // limit, but could not undo a lowered hard limit.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The system sends this signal when a write goes over the limit, and by default it ends the
    // process. Ignored, the write fails with an ordinary error that saveFile can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const std::optional<AppError> error = m_view.document().saveFile(path("doc.pbp"));
    // The handler and the limit belong to the whole process, so both are put back before the
    // result is checked. An assertion that returned earlier would leave the small limit to the
    // tests that follow.
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, 75);
    EXPECT_EQ(read("doc.pbp"), "old content\r\n");
    EXPECT_TRUE(m_view.document().isModified());
}

TEST_F(SourceViewTest, BlockEditIsOneUndoStep)
{
    m_view.setText("a\n  b\nc");
    m_view.document().setModified(false);
    for (int line = 0; line < 3; ++line)
        m_view.document().insertImpl(0, line, "\t", false);
    m_view.document().deleteImpl(1, 1, 3, 1);
    m_view.document().updateViews(128, 0, 2, 0, 2);
    EXPECT_EQ(m_view.text(), "\ta\n\tb\n\tc");
    EXPECT_EQ(m_view.document().getLineLength(1), 2);
    // The three inserts and the delete were followed by a single updateViews, and one undo takes
    // them all back. With that step gone, nothing is left to undo.
    m_view.document().undo();
    EXPECT_EQ(m_view.text(), "a\n  b\nc");
    EXPECT_FALSE(m_view.document().canUndo());
}

// Adds a small language and colours to the fixture. Words in keyword list 0 are shown as class 10,
// and further down list 1 gives 11 and list 2 gives 12.
class SourceViewColourTest : public SourceViewTest {
protected:
    SourceViewColourTest()
    {
        m_view.setLineCommentStart("'");
        m_view.setStringDelimiter("\"");
        m_view.addKeyword(0, "HIGH");
        for (const auto& [tokenClass, color] : kColors)
            m_view.tokenInfo().setForegroundColor(tokenClass, color, true);
        // The flags are bits: 1 is bold, 2 italic and 4 underline. Class 7 gets the last two
        // together.
        m_view.tokenInfo().setStyleFlag(10, 1);
        m_view.tokenInfo().setStyleFlag(7, 2 | 4);
    }
    // Class 2 is left out on purpose of the checks below: a class without a colour of its own is
    // shown in the control's foreColor.
    static constexpr std::pair<int, ColorValue> kColors[] = {
        {3, rgbColor(0, 128, 128)}, {6, rgbColor(0, 150, 0)}, {7, rgbColor(180, 0, 0)}, {10, rgbColor(0, 0, 180)}};
};

TEST_F(SourceViewColourTest, ShowsEachClassInItsColour)
{
    m_view.setText("high HIGH x ' note\n\"str\" 12 $1F");
    const struct {
        int column, line, tokenClass;
    } cases[] = {{0, 0, 10}, {5, 0, 10}, {10, 0, 2}, {14, 0, 6}, {1, 1, 7}, {7, 1, 3}, {10, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.line);
        EXPECT_EQ(m_view.shownStyleAt(c.column, c.line), c.tokenClass);
    }
    for (const auto& [tokenClass, color] : kColors)
        EXPECT_EQ(m_view.shownForeground(tokenClass), toQColor(color)) << tokenClass;
    EXPECT_EQ(m_view.shownForeground(2), toQColor(m_view.foreColor()));
    EXPECT_EQ(m_view.tokenInfo().foregroundColor(2), m_view.foreColor()) << "what the screen shows";
    // The printer has a table of its own. Colours set for the screen, such as that of class 7,
    // don't appear in it, and an unset entry is empty instead of falling back to foreColor.
    EXPECT_EQ(m_view.printTokenInfo().foregroundColor(2), std::nullopt);
    EXPECT_EQ(m_view.printTokenInfo().foregroundColor(7), std::nullopt);
    const auto styleValue = [this](unsigned int message, int style) {
        return m_view.editor()->SendScintilla(message, static_cast<unsigned long>(style));
    };
    // Class 6 has no style flags and serves as the normal weight, so no fixed weight has to be
    // assumed.
    EXPECT_NE(styleValue(Sci::SCI_STYLEGETWEIGHT, 10), styleValue(Sci::SCI_STYLEGETWEIGHT, 6));
    EXPECT_EQ(styleValue(Sci::SCI_STYLEGETWEIGHT, 7), styleValue(Sci::SCI_STYLEGETWEIGHT, 6));
    EXPECT_TRUE(styleValue(Sci::SCI_STYLEGETITALIC, 7));
    EXPECT_TRUE(styleValue(Sci::SCI_STYLEGETUNDERLINE, 7));
    EXPECT_FALSE(styleValue(Sci::SCI_STYLEGETITALIC, 10));

    // The text background applies to classes without one of their own, such as 3. Class 6 gets its
    // own in the next line, and that one wins.
    m_view.setTextBackColor(rgbColor(1, 2, 3));
    m_view.tokenInfo().setBackgroundColor(6, rgbColor(9, 9, 9), true);
    EXPECT_EQ(m_view.shownBackground(3), QColor(1, 2, 3));
    EXPECT_EQ(m_view.shownBackground(6), QColor(9, 9, 9));
}

TEST_F(SourceViewColourTest, TokenAtCountsColumns)
{
    m_view.setText(QString::fromUtf8("\xc3\xa9\xc3\xa9 HIGH ' c\xc3\xa9"));
    const struct {
        int column, tokenClass, start, length;
    } cases[] = {{0, 5, 0, 2}, {3, 10, 3, 4}, {6, 10, 3, 4}, {7, 0, 7, 1}, {9, 6, 8, 4}, {12, 0, 12, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const TokenInfo token = m_view.tokenAt(c.column, 0);
        EXPECT_EQ(token.tokenClass, c.tokenClass);
        EXPECT_EQ(token.startColumn, c.start);
        EXPECT_EQ(token.length, c.length);
    }
}

TEST_F(SourceViewColourTest, LanguageChangeRecoloursShownText)
{
    m_view.resize(400, 200);
    m_view.show();
    m_view.setText("pause 10\nhigh 1");
    // Painting is what gets the text styled here, and styleAt only reads the style bytes, so the
    // view has to be painted before they are checked.
    m_view.grab();
    ASSERT_EQ(styleAt(0, 0), 2);
    ASSERT_EQ(styleAt(0, 1), 10);

    m_view.clearKeywords();
    for (const char* word : {"PAUSE", "TOGGLE", "LOW"})
        m_view.addKeyword(1, word);
    // Runs any restyling that the keyword changes have queued, before the view is painted again.
    // "pause" then moves from 2 to 11, and "high", no longer a keyword, falls back to 2.
    QCoreApplication::processEvents();
    m_view.grab();
    EXPECT_EQ(styleAt(0, 0), 11);
    EXPECT_EQ(styleAt(0, 1), 2);
}

TEST_F(SourceViewColourTest, LargeFileIsStyledOnlyWhereShown)
{
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += "    HIGH PORTB.0 ' line " + QByteArray::number(i) + "\r\n";
    m_view.resize(400, 300);
    m_view.show();
    m_view.document().setBytes(bytes);
    m_view.grab();
    const long styled = m_view.editor()->SendScintilla(Sci::SCI_GETENDSTYLED);
    EXPECT_GT(styled, 0);
    // The text is about 3 million bytes, so the bound is near 30,000 bytes, roughly a thousand
    // lines. The window is only 300 pixels high and needs far fewer.
    EXPECT_LT(styled, bytes.size() / 100);
    EXPECT_EQ(styleAt(4, 0), 10);

    m_view.addKeyword(2, "PORTB");
    QCoreApplication::processEvents();
    m_view.grab();
    // A new keyword must recolour what is shown without styling the rest of the file, so the same
    // bound holds again. Column 9 is the "P" of "PORTB", now in class 12.
    EXPECT_LT(m_view.editor()->SendScintilla(Sci::SCI_GETENDSTYLED), bytes.size() / 100);
    EXPECT_EQ(styleAt(9, 0), 12);
}

TEST_F(SourceViewTest, MarginStyles)
{
    m_view.resize(300, 200);
    m_view.show();
    // The line is wider than the window, so there is something to scroll sideways.
    m_view.setText(QString(200, QLatin1Char('x')));
    const auto marginWidth = [this] { return m_view.editor()->SendScintilla(Sci::SCI_GETMARGINWIDTHN, 0UL); };
    EXPECT_EQ(marginWidth(), 0);
    m_view.setMarginStyle(1);
    const long full = marginWidth();
    EXPECT_GT(full, 20);
    m_view.editor()->SendScintilla(Sci::SCI_SETXOFFSET, 12UL);
    m_view.grab();
    // Style 1 keeps the full margin when the text is scrolled sideways. In style 2 the margin
    // scrolls away with the text, so an offset of 12 pixels makes it 12 narrower, and offset 0
    // brings the full width back.
    EXPECT_EQ(marginWidth(), full);
    m_view.setMarginStyle(2);
    EXPECT_EQ(marginWidth(), full - 12);
    m_view.editor()->SendScintilla(Sci::SCI_SETXOFFSET, 0UL);
    m_view.grab();
    EXPECT_EQ(marginWidth(), full);
    m_view.setMarginStyle(0);
    EXPECT_EQ(marginWidth(), 0);
}

TEST_F(SourceViewColourTest, PrintsWithPrinterColoursThenRestoresScreen)
{
    // The print colour differs from the screen colour of class 6, so a print colour left on screen
    // afterwards would show in the checks below.
    m_view.printTokenInfo().setForegroundColor(6, rgbColor(50, 60, 70), true);
    m_view.setText("HIGH ' note");
    QPrinter printer;
    // With a name ending in .pdf, QPrinter writes a PDF file, so no real printer is needed.
    printer.setOutputFileName(path("out.pdf"));
    EXPECT_TRUE(m_view.printText(printer));
    EXPECT_GT(QFileInfo(path("out.pdf")).size(), 0);
    EXPECT_EQ(m_view.shownForeground(6), toQColor(rgbColor(0, 150, 0)));
    EXPECT_EQ(m_view.shownBackground(6), toQColor(m_view.textBackColor()));
}

TEST(ColorValueTest, MapsSystemAndPlainColours)
{
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(toQColor(systemColor(5)), palette.color(QPalette::Base));
    EXPECT_EQ(toQColor(systemColor(8)), palette.color(QPalette::Text));
    EXPECT_EQ(toQColor(systemColor(13)), palette.color(QPalette::Highlight));
    EXPECT_EQ(toQColor(systemColor(14)), palette.color(QPalette::HighlightedText));
    EXPECT_EQ(toQColor(systemColor(15)), palette.color(QPalette::Button));
    EXPECT_EQ(toQColor(systemColor(18)), palette.color(QPalette::ButtonText));
    EXPECT_EQ(toQColor(systemColor(12)), palette.color(QPalette::Dark));
    // Plain colours hold red in the lowest byte, then green, then blue: 11796480 is 180 * 65536,
    // pure blue. Likewise 12583104 is 192 * 65536 + 192, and 38400 is 150 * 256, a green.
    EXPECT_EQ(toQColor(11796480), QColor(0, 0, 180));
    EXPECT_EQ(fromQColor(QColor(192, 0, 192)), 12583104);
    EXPECT_EQ(fromQColor(toQColor(38400)), 38400);
}

} // namespace
