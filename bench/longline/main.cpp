// A file of one 10 MB line: the time to open it and show it coloured, and the CPU time of a key
// typed at the start and at the end of the line, in Ravelin's main window and in a bare QScintilla
// window loading the same file, in the same run; medians, with the ratio to the bare window.
//
//   bench_longline [megabytes] [runs] [keys] [bare|ravelin]
//   (offscreen unless QT_QPA_PLATFORM says otherwise; both windows unless one is named)

#include "app/MDIMain.h"
#include "bench/support/Measure.h"
#include "bench/support/ProgramFolder.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// PicBasic Pro statements joined by ':' with no line end anywhere.
QByteArray oneLine(qsizetype size)
{
    static const char* const statements[] = {
        "HIGH PORTB.0 : ",
        "PAUSE 500 : ",
        "LCDOUT $FE, 1, \"Count: \", DEC3 counter : ",
        "IF counter > 100 THEN reset_it : ",
        "counter = counter + %0001 : ",
        "SEROUT2 PORTC.6, 84, [HEX4 value] : ",
    };
    QByteArray text;
    text.reserve(size + 64);
    for (int i = 0; text.size() < size; ++i)
        text += statements[i % 6];
    return text;
}

struct Figures {
    std::vector<double> open, keyStart, keyEnd;
};

// Opens the file, shows the window and waits until nothing is left to do; then types.
template <class Window>
void measure(Figures& figures, int keys, const std::function<std::unique_ptr<Window>()>& open,
             const std::function<QsciScintilla&(Window&)>& editorOf)
{
    QElapsedTimer t;
    t.start();
    std::unique_ptr<Window> window = open();
    window->resize(800, 600);
    window->show();
    QsciScintilla& sci = editorOf(*window);
    // Colouring the words taught at load time waits for the next turn of the event loop.
    for (int pass = 0; pass < 2; ++pass) {
        QApplication::processEvents();
        sci.viewport()->repaint();
    }
    figures.open.push_back(double(t.nsecsElapsed()) / 1e6);
    figures.keyStart.push_back(bench::typingCost(sci, 0, 0, keys, 1));
    figures.keyEnd.push_back(bench::typingCost(sci, 0, int(sci.text(0).size()), keys, 1));
}

void report(const char* name, const Figures& f, const Figures* floor)
{
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("%-10s %10.0f %14.1f %14.1f", name, bench::median(f.open), bench::median(f.keyStart),
                bench::median(f.keyEnd));
    if (floor)
        std::printf("   ratios %.2f %.2f %.2f", ratio(bench::median(f.open), bench::median(floor->open)),
                    ratio(bench::median(f.keyStart), bench::median(floor->keyStart)),
                    ratio(bench::median(f.keyEnd), bench::median(floor->keyEnd)));
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication application(argc, argv);
    const double megabytes = argc > 1 ? std::max(0.1, std::atof(argv[1])) : 10.0;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int keys = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const QByteArray only = argc > 4 ? QByteArray(argv[4]) : QByteArray();

    bench::ProgramFolder folder;
    const QByteArray text = oneLine(qsizetype(megabytes * 1e6));
    const QString path = folder.write("long.pbp", text);
    if (!folder.ready() || path.isEmpty())
        return 1;

    Figures ravelin, bare;
    components::QtPrompter prompter;
    for (int run = 0; run < runs; ++run) {
        if (only != "ravelin")
            measure<QsciScintilla>(
                bare, keys,
                [&] {
                    auto sci = std::make_unique<QsciScintilla>();
                    sci->setUtf8(true);
                    QFile in(path);
                    if (in.open(QIODevice::ReadOnly))
                        sci->setText(QString::fromUtf8(in.readAll()));
                    return sci;
                },
                [](QsciScintilla& sci) -> QsciScintilla& { return sci; });
        if (only != "bare")
            measure<app::MDIMain>(
                ravelin, keys,
                [&] {
                    auto main = std::make_unique<app::MDIMain>(QStringList{path}, &prompter);
                    main->setAttribute(Qt::WA_DeleteOnClose, false);
                    return main;
                },
                [](app::MDIMain& main) -> QsciScintilla& { return *main.activeDocument()->View().editor(); });
    }
    std::printf("one line of %.1f MB; open in ms, CPU ms per key; median of %d runs, %d keys each\n",
                double(text.size()) / 1e6, runs, keys);
    std::printf("%-10s %10s %14s %14s\n", "", "open", "key at start", "key at end");
    if (!bare.open.empty())
        report("bare", bare, nullptr);
    if (!ravelin.open.empty())
        report("Ravelin", ravelin, bare.open.empty() ? nullptr : &bare);
    return 0;
}
