// CPU time per typed key at the top, the middle and the end of a large PicBasic Pro source: in
// Ravelin's editor control alone, in a document window of the main window (the control with the
// window's event handlers, status bar and tools) and, for comparison, in a bare QScintilla window
// holding the same text. Each key is a real key press and release followed by a repaint of the
// view, as when a user types.
//
//   bench_typing [lines] [keys]     (offscreen platform unless QT_QPA_PLATFORM says otherwise)

#include "../support/BenchWindow.h"
#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QByteArray source(int lines)
{
    static const char* const statements[] = {
        "    HIGH PORTB.%d          ' LED on",
        "    PAUSE %d",
        "    IF w > %d THEN done",
        "    w = w + %d ; count",
        "    LCDOUT $FE, 1, DEC %d",
        "    SEROUT2 PORTC.6, 84, [HEX4 %d]",
    };
    QByteArray text = "DEFINE OSC 20\r\nw VAR WORD\r\n";
    for (int i = 2; i < lines; ++i)
        text +=
            (i % 50 == 0
                 ? QByteArray("label") + QByteArray::number(i) + ":"
                 : QByteArray::fromStdString(std::string(statements[i % 6])).replace("%d", QByteArray::number(i % 8))) +
            "\r\n";
    return text;
}

// The median CPU time of one key typed at the start of the line, each followed by a repaint.
double typingCost(QsciScintilla& sci, int line, int keys)
{
    sci.setCursorPosition(line, 0);
    sci.ensureLineVisible(line);
    sci.setFocus();
    QApplication::processEvents();
    std::vector<double> costs;
    for (int i = 0; i < keys + 10; ++i) {
        const double start = cpuMilliseconds();
        QTest::keyClick(&sci, 'x');
        sci.viewport()->repaint();
        QApplication::processEvents();
        if (i >= 10) // the first keys warm caches and lay out the lines
            costs.push_back(cpuMilliseconds() - start);
    }
    std::sort(costs.begin(), costs.end());
    return costs[costs.size() / 2];
}

void report(const char* name, QsciScintilla& sci, const std::vector<int>& lines, int keys)
{
    std::printf("%-10s", name);
    for (int line : lines)
        std::printf(" %12.3f", typingCost(sci, line, keys));
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    const int lineCount = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const int keys = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    const QByteArray text = source(lineCount);
    const std::vector<int> lines = {0, lineCount / 2 - 1, lineCount - 1};

    std::printf("CPU ms per typed key (median of %d), %d lines, platform %s\n", keys, lineCount,
                qPrintable(QApplication::platformName()));
    std::printf("%-10s %12s %12s %12s\n", "", "line 1", qPrintable(QStringLiteral("line %1").arg(lines[1] + 1)),
                qPrintable(QStringLiteral("line %1").arg(lines[2] + 1)));
    {
        components::SourceView view;
        view.resize(800, 600);
        view.setLineCommentStart("'");
        view.setLineCommentStart2(";");
        view.setStringDelimiter("\"");
        for (const char* word : {"HIGH", "PAUSE", "IF", "THEN", "LCDOUT", "SEROUT2", "DEFINE", "VAR", "WORD"})
            view.addKeyword(0, word);
        view.addKeyword(2, "PORTB");
        view.document().setBytes(text);
        view.show();
        QApplication::processEvents();
        report("Ravelin", *view.editor(), lines, keys);
    }
    {
        const BenchWindow bench("long.pbp", text);
        if (editor::frmEditor* window = bench.document())
            report("window", *window->View().editor(), lines, keys);
    }
    {
        QsciScintilla bare;
        bare.resize(800, 600);
        bare.setUtf8(true);
        bare.setText(QString::fromUtf8(text));
        bare.show();
        QApplication::processEvents();
        report("bare", bare, lines, keys);
    }
    return 0;
}
