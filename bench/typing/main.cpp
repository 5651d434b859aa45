// CPU time per typed key at the top, the middle and the end of a large PicBasic Pro source: in
// Ravelin's editor control alone, in a document window of the main window (the control with the
// window's event handlers, status bar and tools) and, for comparison, in a bare QScintilla window
// holding the same text. Each key is a real key press and release followed by a repaint of the
// view, as when a user types. The last column is a caret move (the Right arrow) in the middle of the
// text, which runs the document window's caret handler. The document window is measured twice: as
// it starts by default and with AutoComplete=1, where the third letter of a word may open the
// completion list; then, with AutoComplete on, the key that does open it (the "e" of "hse", the list
// of nine entries shown and painted) and the renewal of the list's names that follows a pause in the
// typing. Then the vocabulary check the caret handler runs first, alone.
//
// Each is measured as it is by default (folding off, matching off) and with everything on that helps
// a user find their way: folding, the partner marks of the resting caret, and in the document
// window every [Startup] setting given on the command line (Key=Value) besides Folding=1. Then the
// costs that come only once the caret rests, or on a command: the walk for an unmatched block
// keyword to the end of the text, and Fold All over the whole text.
//
// "window all" is the document window with every aid on at once, as a user has it with the outline
// panel open: folding, the partner marks, AutoComplete and the outline panel shown (it reads the
// text again once the typing has rested). Its ratio to the plain window of the same run follows.
// Under callgrind (bench/typing/callgrind.sh) only the measured keys are counted, and the counts are
// cut per row and column, named "<row>: <column>".
//
//   bench_typing [lines] [keys] [pair] [Key=Value ...]   (offscreen platform unless QT_QPA_PLATFORM
//                                                        says otherwise; "pair": the plain and the
//                                                        "window all" rows alone)

#include "../support/BenchWindow.h"
#include "app/MDIMain.h"
#include "app/OutlineDock.h"
#include "bench/support/Measure.h"
#include "bench/support/ProgramFolder.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/StatementTable.h"
#include "editor/logic/StatusTexts.h"
#include "workspace/logic/Workspace.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include "bench/support/Callgrind.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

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

// Under callgrind, the instructions of the keys `measure` counts (and of nothing else) are cut into
// a part of their own named `part`; outside callgrind this only measures.
template <class Measure> double counted(const std::string& part, Measure measure)
{
    CALLGRIND_ZERO_STATS;
    const double cost = measure();
    CALLGRIND_DUMP_STATS_AT(part.c_str());
    return cost;
}

// The four costs of a row: a key typed at the start of each of the three lines, then a caret move.
std::vector<double> report(const char* name, QsciScintilla& sci, const std::vector<int>& lines, int keys)
{
    std::printf("%-10s", name);
    std::vector<double> costs;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        costs.push_back(counted(std::string(name) + ": line " + std::to_string(lines[i] + 1),
                                [&] { return bench::typingCost(sci, lines[i], 0, keys); }));
        std::printf(" %12.3f", costs.back());
    }
    // The caret walks along the middle of the text: every move runs the window's caret handler.
    costs.push_back(counted(std::string(name) + ": caret move",
                            [&] { return bench::keyCost(sci, lines[1], 0, Qt::Key_Right, keys); }));
    std::printf(" %12.3f\n", costs.back());
    std::fflush(stdout);
    return costs;
}

// The CPU time of the key that opens the completion list: "hs" typed at the start of `line`, then the
// "e" measured with the repaint of the view and the list, then Escape and the three letters taken
// back again.
double listOpeningCost(QsciScintilla& sci, int line, int keys, int warm = 5)
{
    sci.setCursorPosition(line, 0);
    sci.ensureCursorVisible();
    sci.setFocus();
    QApplication::processEvents();
    std::vector<double> costs;
    for (int i = 0; i < keys + warm; ++i) {
        QTest::keyClicks(&sci, QStringLiteral("hs"));
        QApplication::processEvents();
        const double start = bench::cpuMilliseconds();
        QTest::keyClick(&sci, 'e');
        sci.viewport()->repaint();
        QApplication::processEvents();
        const double cost = bench::cpuMilliseconds() - start;
        if (i >= warm)
            costs.push_back(cost);
        if (!sci.isListActive()) {
            std::printf("the list did not open\n");
            return -1;
        }
        QTest::keyClick(&sci, Qt::Key_Escape);
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(&sci, Qt::Key_Backspace);
        QApplication::processEvents();
    }
    return bench::median(costs);
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication application(argc, argv);
    const int lineCount = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const int keys = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    const QByteArray text = source(lineCount);
    const std::vector<int> lines = {0, lineCount / 2 - 1, lineCount - 1};
    QByteArray allOn = "[Startup]\r\nFolding=1\r\n";
    bool pairOnly = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strchr(argv[i], '='))
            allOn += QByteArray(argv[i]) + "\r\n";
        pairOnly = pairOnly || std::strcmp(argv[i], "pair") == 0;
    }

    std::printf("CPU ms per typed key (median of %d), %d lines, platform %s\n", keys, lineCount,
                qPrintable(QApplication::platformName()));
    std::printf("%-10s %12s %12s %12s %12s\n", "", "line 1", qPrintable(QStringLiteral("line %1").arg(lines[1] + 1)),
                qPrintable(QStringLiteral("line %1").arg(lines[2] + 1)), "caret move");
    std::vector<double> plain, all;
    for (const bool on : {false, true}) {
        const BenchWindow bench("long.pbp", text,
                                on ? "[Startup]\r\nFolding=1\r\nAutoComplete=1\r\nOutlineVisible=1\r\n" : "");
        editor::frmEditor* window = bench.document();
        if (!window)
            return 1;
        components::SourceView& view = window->View();
        view.setMatching(on);
        if (on) {
            window->CompletionTimer_Timer();
            const bool outline = bench.main()->outlineDock().isVisible();
            std::printf("window all: folding %s, matching %s, AutoComplete %s, outline %s (%d entries)\n",
                        view.folding() ? "on" : "off", view.matching() ? "on" : "off",
                        view.autoCompletion() ? "on" : "off", outline ? "shown" : "hidden",
                        bench.main()->outlineDock().List().topLevelItemCount());
            if (!view.folding() || !view.matching() || !view.autoCompletion() || !outline)
                return 1;
        }
        (on ? all : plain) = report(on ? "window all" : "window", *view.editor(), lines, keys);
    }
    std::printf("%-10s", "ratio");
    for (std::size_t i = 0; i < plain.size(); ++i)
        std::printf(" %11.2fx", all[i] / plain[i]);
    std::printf("\n");
    std::fflush(stdout);
    if (pairOnly)
        return 0;
    for (const bool on : {false, true}) {
        components::SourceView view;
        view.setMatching(on);
        view.setFolding(on);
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
        report(on ? "Ravelin+" : "Ravelin", *view.editor(), lines, keys);
        if (!on)
            continue;
        // An unmatched DO in the middle: the walk for its LOOP runs to the end of the text.
        QsciScintilla& sci = *view.editor();
        sci.setCursorPosition(lines[1], 0);
        QTest::keyClicks(&sci, "DO ");
        QTest::keyClick(&sci, Qt::Key_Left);
        double start = bench::cpuMilliseconds();
        view.matchTick();
        std::printf("resting caret on an unmatched DO at line %d: %.1f ms\n", lines[1] + 1,
                    bench::cpuMilliseconds() - start);
        start = bench::cpuMilliseconds();
        view.foldAll(true);
        QApplication::processEvents();
        std::printf("Fold All over %d lines: %.1f ms\n", lineCount, bench::cpuMilliseconds() - start);
    }
    for (const bool on : {false, true}) {
        const BenchWindow bench("long.pbp", text, on ? allOn : QByteArray());
        if (editor::frmEditor* window = bench.document()) {
            window->View().setMatching(on);
            report(on ? "window+" : "window", *window->View().editor(), lines, keys);
        }
    }
    {
        const BenchWindow bench("long.pbp", text, "[Startup]\nAutoComplete=1\n");
        if (editor::frmEditor* window = bench.document()) {
            QsciScintilla& sci = *window->View().editor();
            window->CompletionTimer_Timer();
            report("window ac", sci, lines, keys);
            std::printf("%-10s", "list opens");
            for (int line : lines)
                std::printf(" %12.3f", listOpeningCost(sci, line, std::max(5, keys / 5)));
            std::printf("\n");
            std::vector<double> renewals;
            for (int i = 0; i < 7; ++i) {
                const double start = bench::cpuMilliseconds();
                window->CompletionTimer_Timer();
                renewals.push_back(bench::cpuMilliseconds() - start);
            }
            std::printf("completion names renewed on idle, %d lines: %.2f ms\n", lineCount, bench::median(renewals));
            std::fflush(stdout);
        }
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
    {
        // The vocabulary check every caret move of a document window runs first: the catalogue
        // against the compiler type chosen, both in memory, so it costs nothing unless they differ.
        workspace::Workspace shared;
        editor::InitPBPCodes(shared.PBPCatalogue, shared.PBPMode);
        constexpr int checks = 10'000'000;
        int differing = 0;
        const double start = bench::cpuMilliseconds();
        for (int i = 0; i < checks; ++i)
            differing += editor::holdsOtherDialect(shared.PBPCatalogue, shared.PBPMode) ? 1 : 0;
        std::printf("vocabulary check on a caret move, compiler unchanged: %.1f ns (%d of %d differed)\n",
                    (bench::cpuMilliseconds() - start) * 1e6 / checks, differing, checks);
    }
    return 0;
}
