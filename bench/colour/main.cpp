// Colouring speed, each figure the median of repeated runs:
//   - the byte lexer alone over a PicBasic Pro source, in MB/s;
//   - colouring a whole document to its last line (as printing or a search needs) in Ravelin's
//     editor control, beside QScintilla's own C++ lexer on the same bytes and on a C++ text of the
//     same size, in the same run, with the ratio;
//   - the same for a document of a million lines;
//   - a keystroke at the start, then what a repaint of the top of the view colours again.
//
//   bench_colour [lines] [runs]     (offscreen platform unless QT_QPA_PLATFORM says otherwise)

#include "bench/support/Measure.h"
#include "components/SourceView.h"
#include "components/logic/Lexer.h"
#include "editor/logic/StatementTable.h"
#include "editor/logic/Vocabulary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Sci = QsciScintillaBase;

// Returns exactly `lines` lines for any count of three or more: three declarations, then one line
// per index from 3 up. The same count gives the same bytes, so figures from different runs
// compare.
QByteArray picBasicSource(int lines)
{
    static const char* const body[] = {
        "    HIGH PORTB.0        ' LED on\r\n",
        "    PAUSE 500\r\n",
        "    LCDOUT $FE, 1, \"Count: \", DEC3 counter\r\n",
        "    IF counter > 100 THEN reset_it\r\n",
        "    counter = counter + %0001 ; step\r\n",
        "    SEROUT2 PORTC.6, 84, [\"value=\", HEX4 value, 13, 10]\r\n",
        "    TRISB = %00000000\r\n",
        "    GOSUB read_adc\r\n",
    };
    QByteArray text = "DEFINE OSC 20\r\nDEFINE ADC_SAMPLEUS 50\r\ncounter VAR WORD\r\n";
    for (int i = 3; i < lines; ++i) {
        if (i % 40 == 0)
            text += "loop" + QByteArray::number(i) + ":\r\n";
        else
            text += body[i % 8];
    }
    return text;
}

// A C++ text of at least `size` bytes, of the kind QsciLexerCPP is made for.
QByteArray cppSource(qsizetype size)
{
    static const char* const body[] = {
        "    if (counter > 100) // wrap round\r\n",
        "        counter = 0x00;\r\n",
        "    value = read_adc(3) * 5 / 1023;\r\n",
        "    printf(\"value=%04x\\n\", value);\r\n",
        "    for (int i = 0; i < 8; ++i) { portb |= 1 << i; }\r\n",
        "    /* step */ counter += 1;\r\n",
        "    return static_cast<unsigned>(value);\r\n",
    };
    QByteArray text = "#include <stdio.h>\r\nint main(void)\r\n{\r\n";
    // Stops at the first line that reaches `size`, so the text is longer than asked by less than
    // one line. The braces stay open, which is no matter, since the text is coloured and not
    // compiled.
    for (int i = 0; text.size() < size; ++i)
        text += body[i % 7];
    return text;
}

// Runs `work` once on the calling thread and returns wall time with its fraction: 2,500,000 ns
// gives 2.5.
double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Drops every style and colours the whole text again, as printing or a search does.
double colourAll(QsciScintilla& sci)
{
    // Clearing the styles also sets the styled end back to 0, without which the next message could
    // find the work already done. It stays outside the timed part.
    sci.SendScintilla(Sci::SCI_CLEARDOCUMENTSTYLE);
    const double ms = milliseconds([&] { sci.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L); });
    // A pass that stopped early would look fast, so the whole benchmark ends here instead of
    // printing its figure.
    if (sci.SendScintilla(Sci::SCI_GETENDSTYLED) != sci.SendScintilla(Sci::SCI_GETLENGTH)) {
        std::fprintf(stderr, "the text was not coloured to its end\n");
        std::exit(1);
    }
    return ms;
}

// The PicBasic Pro language with every word of the dialect, as a document window teaches it.
components::LanguageDefinition picBasicPro()
{
    editor::StatementCatalogue catalogue;
    // The catalogue has to be filled before reservedWords reads it below.
    editor::InitPBPCodes(catalogue, true);
    editor::DevicePorts ports;
    ports.value = {0, 6, 8, 8, 8, 3, 0, 0, 0, 0};
    components::LanguageDefinition language = editor::picBasicLanguage();
    // Replaces the whole keyword table that picBasicLanguage returned; the comment marks and the
    // string delimiter stay as they came.
    language.keywords = editor::reservedWords(catalogue, true, ports);
    return language;
}

struct PicBasicView {
    components::SourceView view;

    PicBasicView()
    {
        const components::LanguageDefinition language = picBasicPro();
        view.resize(800, 600);
        view.setLineCommentStart(QString::fromStdString(language.lineComment1));
        view.setLineCommentStart2(QString::fromStdString(language.lineComment2));
        view.setStringDelimiter(QString::fromStdString(language.stringDelimiter));
        // The group index g is the same on both sides: words in language.keywords[g] go to group g
        // of the view.
        for (int g = 0; g < components::KeywordGroupCount; ++g)
            for (const auto& word : language.keywords[std::size_t(g)])
                view.addKeyword(g, QString::fromStdString(word));
    }
};

// A plain QScintilla editor with the C++ lexer, the yardstick for PicBasicView. It is never shown,
// so colouring happens when colourAll asks for it.
struct CppView {
    QsciScintilla sci;
    QsciLexerCPP lexer;

    explicit CppView(const QByteArray& text)
    {
        sci.resize(800, 600);
        sci.setUtf8(true);
        sci.setLexer(&lexer);
        // Passes the raw bytes with their length, with no detour through QString, so the editor
        // holds just what the caller gave.
        sci.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    }
    // setLexer takes no ownership, and `lexer`, declared after `sci`, is destroyed before it.
    // Detaching first keeps the editor from holding a pointer to a lexer that is gone.
    ~CppView() { sci.setLexer(nullptr); }
};

void lexerAlone(const QByteArray& source, int runs)
{
    const components::Lexer lexer(picBasicPro());
    // Only a view: `source` must stay alive and unchanged while the runs last.
    const std::string_view bytes(source.constData(), std::size_t(source.size()));
    std::vector<components::TokenRun> out;
    // classify gets a bare pointer with no length, so the buffer needs its one char per source
    // byte beforehand.
    std::vector<char> classes(bytes.size());
    std::vector<double> intoRuns, intoClasses;
    for (int run = 0; run < runs; ++run) {
        // Clearing keeps the capacity, so later runs are spared most of the growing that the first
        // one pays for. It also makes the size printed at the end that of a single pass.
        out.clear();
        // Bytes / 1e3 / ms is MB/s: 30,000,000 bytes in 100 ms give 30,000 / 100 = 300.
        intoRuns.push_back(double(bytes.size()) / 1e3 / milliseconds([&] { lexer.lex(bytes, out); }));
        intoClasses.push_back(double(bytes.size()) / 1e3 /
                              milliseconds([&] { lexer.classify(bytes, classes.data()); }));
    }
    std::printf("lexer alone, %.1f MB into %zu runs:  %8.0f MB/s\n", double(bytes.size()) / 1e6, out.size(),
                bench::median(intoRuns));
    std::printf("lexer alone, into a class per byte:  %8.0f MB/s\n", bench::median(intoClasses));
}

void wholeText(const char* title, const QByteArray& source, int runs)
{
    PicBasicView pic;
    pic.view.document().setBytes(source);
    // Lets work queued by loading the text run now, so that it does not fall into the first timed
    // pass.
    QApplication::processEvents();
    CppView sameBytes(source);
    CppView sameSize(cppSource(source.size()));
    std::vector<double> ours, cppSame, cppSize;
    // The three editors take turns within each run, so a slow spell of the machine falls on all of
    // them and hardly shifts the ratios. A ratio above 1 means Ravelin took longer: 50 ms against
    // 40 ms prints 1.25.
    for (int run = 0; run < runs; ++run) {
        ours.push_back(colourAll(*pic.view.editor()));
        cppSame.push_back(colourAll(sameBytes.sci));
        cppSize.push_back(colourAll(sameSize.sci));
    }
    const double o = bench::median(ours);
    std::printf("%s\n", title);
    std::printf("  Ravelin:                          %8.1f ms\n", o);
    std::printf("  QsciLexerCPP, the same bytes:     %8.1f ms   ratio %.2f\n", bench::median(cppSame),
                o / bench::median(cppSame));
    std::printf("  QsciLexerCPP, C++ of that size:   %8.1f ms   ratio %.2f\n", bench::median(cppSize),
                o / bench::median(cppSize));
}

void keystroke(const QByteArray& source, int runs)
{
    std::vector<double> keyView, keyAll;
    PicBasicView pic;
    pic.view.document().setBytes(source);
    QApplication::processEvents();
    QsciScintilla* sci = pic.view.editor();
    // Colours everything once, so the first key meets a fully styled text as the later ones do.
    sci->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    // Lines count from 0, so this is the start of the 61st line. It is taken once, while each run
    // adds two characters at the top, so it drifts a few bytes from that line. For a text too
    // short to have the line, Scintilla returns -1, which SCI_COLOURISE reads as the end of the
    // text.
    const long visibleEnd = sci->SendScintilla(Sci::SCI_POSITIONFROMLINE, 60L);
    for (int run = 0; run < runs; ++run) {
        keyView.push_back(milliseconds([&] {
            pic.view.document().insertImpl(0, 0, QStringLiteral("x"), false);
            sci->SendScintilla(Sci::SCI_COLOURISE, 0L, visibleEnd);
        }));
        // Must follow the view measurement: colouring to the end leaves the whole text styled
        // again for the next run's first key.
        keyAll.push_back(milliseconds([&] {
            pic.view.document().insertImpl(0, 0, QStringLiteral("y"), false);
            sci->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
        }));
    }
    std::printf("keystroke at the start, view:       %8.3f ms\n", bench::median(keyView));
    std::printf("keystroke at the start, all text:   %8.1f ms\n", bench::median(keyAll));
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin when it is constructed.
    bench::offscreenUnlessSet();
    QApplication application(argc, argv);
    // atoi gives 0 for text that is no number, so such an argument ends up as the minimum of 10
    // lines.
    const int lines = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const QByteArray source = picBasicSource(lines);
    const QByteArray million = picBasicSource(1000000);

    std::printf("%d lines (%.1f MB), median of %d runs\n", lines, double(source.size()) / 1e6, runs);
    // The lexer alone gets the million lines whatever the arguments say; `lines` governs only the
    // first whole-text table and the keystroke figures.
    lexerAlone(million, runs);
    wholeText("colour the whole text:", source, runs);
    // The temporary string behind qPrintable lives until the end of this statement, so the title
    // stays valid throughout the call.
    wholeText(qPrintable(QStringLiteral("colour the whole text, 1,000,000 lines (%1 MB):")
                             .arg(double(million.size()) / 1e6, 0, 'f', 1)),
              million, runs);
    keystroke(source, runs);
    return 0;
}
