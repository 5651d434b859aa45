// Files that no editor of text expects, opened with File > Open and stored again with File > Save:
// every byte comes back as it was, also after a key typed and taken back.
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QTest>

using namespace components;

namespace {

struct RoundTripCase {
    const char* name;
    QByteArray bytes;
    bool typeAndUndo; // a key typed and erased with Backspace before the save
};

// googletest finds this through its argument type and prints the name in place of the bytes, which
// in one case run to ten megabytes.
void PrintTo(const RoundTripCase& c, std::ostream* out)
{
    *out << c.name;
}

// Gives exactly 10 MiB without a line end: the 48-byte phrase fits 218453 times, which makes
// 10485744 bytes, and 16 times x fill the rest.
QByteArray oneLongLine()
{
    QByteArray line;
    line.reserve(10 * 1024 * 1024);
    const QByteArray words = "HIGH PORTB.0 : PAUSE 500 : LOW PORTB.0 ' blink \t";
    while (line.size() + words.size() <= 10 * 1024 * 1024)
        line += words;
    line += QByteArray(10 * 1024 * 1024 - line.size(), 'x');
    return line;
}

class RoundTripTest : public AppFixture, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, OpenThenSaveWritesTheSameBytes)
{
    const RoundTripCase& c = GetParam();
    writeFile("odd.pbp", c.bytes);
    app::MDIMain& w = start();
    // The answer has to be waiting before Open is chosen, which asks for it.
    prompter.answerFile(path("odd.pbp"));
    choose(w, "ID_Open");
    ASSERT_EQ(w.activeDocument()->View().document().pathName(), path("odd.pbp"));
    if (c.typeAndUndo) {
        QWidget* editor = w.activeDocument()->View().editor();
        // End puts the caret behind the text of the first line, so in files of several lines the x
        // is typed and erased just before a line end.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, "x");
        QTest::keyClick(editor, Qt::Key_Backspace);
    }
    choose(w, "ID_Save");
    EXPECT_TRUE(prompter.records().size() == 1u) << "no message but the Open dialog";
    // Compared inside EXPECT_TRUE, so a failure does not print both contents.
    EXPECT_TRUE(readFile("odd.pbp") == c.bytes) << "the saved file differs";
    EXPECT_FALSE(w.activeDocument()->View().document().isModified());
}

// Lengths are given where a literal holds NUL bytes, since a QByteArray made from the pointer
// alone would end at the first one. The 18 takes in the literal's own closing NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, RoundTripTest,
    ::testing::Values(RoundTripCase{"tenMegabytesOnOneLine", oneLongLine(), false},
                      RoundTripCase{"nulBytes", QByteArray("HIGH\0 1\r\n\0\0LOW 2\0", 18), true},
                      RoundTripCase{"invalidUtf8", "caf\xc3 \xff\xfe \xe2\x82 \xed\xa0\x80 \xc0\xaf\r\nend", true},
                      RoundTripCase{"mixedLineEnds", "a\r\nb\nc\rd\r\r\n\n\re", true},
                      RoundTripCase{"everything", QByteArray("\xef\xbb\xbf\x00\x93\r\r\n\n\x81", 10), true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
