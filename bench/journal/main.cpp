// The cost of journaling a large document with unsaved changes: the part the GUI thread does at
// each journal tick (taking the text), and the write that follows on the journal's own thread
// (rendering and atomically replacing the file, flushed to the disk).
//
//   bench_journal [lines] [runs]     (offscreen platform unless QT_QPA_PLATFORM says otherwise)

#include "../support/BenchWindow.h"
#include "app/DocumentJournal.h"
#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

qint64 journalBytes()
{
    qint64 total = 0;
    QDirIterator it(app::DocumentJournal::journalFolder(), {QStringLiteral("*.journal")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    const int lineCount = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;

    QByteArray text;
    for (int i = 0; i < lineCount; ++i)
        text += "    SEROUT2 PORTC.6, 84, [HEX4 w, \" line \", DEC " + QByteArray::number(i) + "]\r\n";
    const BenchWindow bench("long.pbp", text);
    editor::frmEditor* window = bench.document();
    if (!window)
        return 1;
    app::DocumentJournal& journal = bench.main()->journal();

    std::vector<double> ticks;
    std::vector<double> writes;
    for (int i = 0; i < runs; ++i) {
        QTest::keyClick(window->View().editor(), 'x');
        const auto start = std::chrono::steady_clock::now();
        journal.JournalTimer_Timer();
        const auto ticked = std::chrono::steady_clock::now();
        journal.flush();
        const auto written = std::chrono::steady_clock::now();
        ticks.push_back(milliseconds(ticked - start));
        writes.push_back(milliseconds(written - ticked));
    }
    std::printf("journal of %d lines (%lld bytes), median of %d runs:\n", lineCount, journalBytes(), runs);
    std::printf("  GUI thread per tick   %8.3f ms (max %.3f)\n", median(ticks),
                *std::max_element(ticks.begin(), ticks.end()));
    std::printf("  write, own thread     %8.3f ms (max %.3f)\n", median(writes),
                *std::max_element(writes.begin(), writes.end()));
    return 0;
}
