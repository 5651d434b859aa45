// Colouring speed of the editor control on a large PicBasic Pro source:
//   - open: the text set into the control and every line coloured;
//   - keystroke: one character typed at the start, then what a repaint of the top of the view
//     colours again (Scintilla restyles from the changed line to the end of what it shows);
//   - keystroke, whole text: the same keystroke followed by colouring everything again.
//
//   bench_colour [lines] [runs]     (offscreen platform unless QT_QPA_PLATFORM says otherwise)

#include "components/SourceView.h"
#include "editor/logic/StatementTable.h"
#include "editor/logic/Vocabulary.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QByteArray generate(int lines)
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    const int lines = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const QByteArray source = generate(lines);

    editor::InitPBPCodes(editor::PBPCatalogue, true);
    editor::DevicePorts ports;
    ports.value = {0, 6, 8, 8, 8, 3, 0, 0, 0, 0};
    const auto groups = editor::reservedWords(editor::PBPCatalogue, true, ports);

    std::vector<double> open, keyView, keyAll;
    for (int run = 0; run < runs; ++run) {
        components::SourceView view;
        view.resize(800, 600);
        view.setLineCommentStart("'");
        view.setLineCommentStart2(";");
        view.setStringDelimiter("\"");
        for (int g = 0; g < components::KeywordGroupCount; ++g)
            for (const auto& word : groups[std::size_t(g)])
                view.addKeyword(g, QString::fromStdString(word));
        QsciScintilla* sci = view.editor();

        QElapsedTimer t;
        t.start();
        view.document().setBytes(source);
        view.redraw();
        sci->SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
        open.push_back(t.nsecsElapsed() / 1e6);

        const long visibleEnd = sci->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 60L);
        t.restart();
        view.document().insertImpl(0, 0, QStringLiteral("x"), false);
        sci->SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, visibleEnd);
        keyView.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        view.document().insertImpl(0, 0, QStringLiteral("y"), false);
        sci->SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
        keyAll.push_back(t.nsecsElapsed() / 1e6);

        if (sci->SendScintilla(QsciScintilla::SCI_GETENDSTYLED) != sci->SendScintilla(QsciScintilla::SCI_GETLENGTH)) {
            std::fprintf(stderr, "the text was not coloured to its end\n");
            return 1;
        }
    }
    std::printf("%d lines (%.1f MB), median of %d runs\n", lines, source.size() / 1e6, runs);
    std::printf("open and colour everything:        %8.1f ms\n", median(open));
    std::printf("keystroke at the start, view:      %8.3f ms\n", median(keyView));
    std::printf("keystroke at the start, all text:  %8.1f ms\n", median(keyAll));
    return 0;
}
