// Find in Files over a generated tree of 20,000 program files in nested folders, beside
// `grep -rn` with the same word and the same file types over the same tree, in the same run:
// the search alone on a thread of its own, its lines collected as the results dock's thread hands
// them on, and the results dock itself (its search started as Find in the dialog starts it, to the
// last line in its list). Once matching letter case (beside `grep -rn`), once ignoring it as the
// dialog does by default (beside `grep -rni`). The tree is read once before timing, so every run
// finds it in the page cache; the figures are the medians of the runs, which take turns.
//
//   bench_findfiles [runs] [folder]   (offscreen; the tree is made in a temporary folder unless one
//                                      is named, and left there when it is)

#include "app/FindResults.h"
#include "app/logic/FindInFiles.h"
#include "bench/support/Measure.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* Filter = "*.pbp;*.pbc;*.bas;*.inc";
constexpr const char* GrepTypes = "--include='*.pbp' --include='*.pbc' --include='*.bas' --include='*.inc'";

struct TreeSize {
    int files = 0;       // that the filter takes
    int others = 0;      // that it leaves out
    long long bytes = 0; // of the files it takes
};

// A small deterministic generator, so every run makes the same tree.
struct Dice {
    std::uint32_t state = 12345;
    int roll(int sides)
    {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(sides));
    }
};

std::string programText(Dice& dice, int kilobytes, int lowerToggles, int upperToggles, bool codePage)
{
    static const char* const statements[] = {
        "    HIGH PORTB.%d          ' LED on",
        "    PAUSE %d00",
        "    IF w > %d THEN done",
        "    w = w + %d ; count",
        "    LCDOUT $FE, 1, DEC %d",
        "    SEROUT2 PORTC.6, 84, [HEX4 %d]",
        "    GOSUB blink%d",
        "    FOR i = 0 TO %d : NEXT i",
    };
    std::string text = "' generated program\r\nDEFINE OSC 20\r\nw VAR WORD\r\ni VAR BYTE\r\n";
    if (codePage)
        text += "' caf\xe9 \xab d\xe9j\xe0 vu \xbb\r\n";
    const std::size_t size = std::size_t(kilobytes) * 1024;
    int line = 0;
    while (text.size() < size) {
        ++line;
        if (line % 40 == 0) {
            text += "label" + std::to_string(line) + ":\r\n";
            continue;
        }
        std::string one = statements[dice.roll(8)];
        one.replace(one.find("%d"), 2, std::to_string(dice.roll(8)));
        text += one + "\r\n";
    }
    // The matches go at places spread over the file.
    auto insert = [&](const std::string& what) {
        std::size_t at = std::size_t(dice.roll(int(text.size())));
        at = text.find('\n', at);
        at = at == std::string::npos ? text.size() : at + 1;
        text.insert(at, what);
    };
    for (int i = 0; i < lowerToggles; ++i)
        insert("    toggle PORTB." + std::to_string(dice.roll(8)) + "   ' blink\r\n");
    for (int i = 0; i < upperToggles; ++i)
        insert("    TOGGLE PORTA." + std::to_string(dice.roll(6)) + "\r\n");
    return text;
}

// 10 folders of 10 folders of 10 folders, each of those holding 20 program files (.pbp, .bas,
// .inc, .pbc) of 2 to 6 KB and two files the filter leaves out (a .txt and a .hex, which name the
// word too); about one file in ten holds the word in lower case, one in ten in upper case, one in
// a hundred is written in Windows-1252.
TreeSize makeTree(const QString& root)
{
    static const char* const types[] = {".pbp", ".pbp", ".pbp", ".bas", ".bas", ".inc", ".inc", ".pbc"};
    TreeSize size;
    Dice dice;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b)
            for (int c = 0; c < 10; ++c) {
                const QString folder = QStringLiteral("%1/proj%2/part%3/lib%4").arg(root).arg(a).arg(b).arg(c);
                if (!QDir().mkpath(folder))
                    return {};
                const std::string prefix = folder.toStdString() + "/";
                for (int f = 0; f < 20; ++f) {
                    const int roll = dice.roll(100);
                    const std::string text = programText(dice, 2 + dice.roll(5), roll < 10 ? 1 + dice.roll(3) : 0,
                                                         roll >= 90 ? 1 + dice.roll(2) : 0, roll == 50);
                    std::ofstream(prefix + "module" + std::to_string(f) + types[dice.roll(8)], std::ios::binary)
                        << text;
                    ++size.files;
                    size.bytes += (long long)text.size();
                }
                std::ofstream(prefix + "notes.txt", std::ios::binary) << "toggle the LED\n";
                std::ofstream(prefix + "build.hex", std::ios::binary) << ":00000001FF toggle\n";
                size.others += 2;
            }
    return size;
}

// The files of a tree made before, as makeTree counts them.
TreeSize countTree(const QString& root)
{
    TreeSize size;
    const app::NameFilter filter(Filter);
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file = it.nextFileInfo();
        if (filter.matches(file.fileName().toStdString())) {
            ++size.files;
            size.bytes += file.size();
        } else {
            ++size.others;
        }
    }
    return size;
}

// grep's wall time, its lines counted from its output (written to a file: into /dev/null grep
// would stop at the first line it finds).
double grepTime(const std::string& root, const std::string& options, const std::string& out, int& lines)
{
    const std::string command = "grep " + options + " " + GrepTypes + " toggle '" + root + "' >'" + out + "'";
    QElapsedTimer t;
    t.start();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "grep failed: %s\n", command.c_str());
        std::exit(1);
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    std::ifstream in(out);
    lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return ms;
}

app::FindQuery query(bool matchCase)
{
    app::FindQuery q;
    q.text = "toggle";
    q.matchCase = matchCase;
    return q;
}

app::SearchScope scope(const std::string& root)
{
    app::SearchScope s;
    s.folder = root;
    s.filter = Filter;
    return s;
}

// The search on a thread of its own, its batches collected as they come.
double searchTime(const std::string& root, bool matchCase, int& lines, int& searched)
{
    QElapsedTimer t;
    t.start();
    std::vector<app::FoundLine> found;
    app::SearchCounts counts;
    std::thread thread([&] {
        std::atomic<bool> cancel{false};
        app::FileSearch search(query(matchCase), scope(root), {});
        counts = search.run(cancel, [&](std::vector<app::FoundLine>&& batch, const app::SearchCounts&) {
            std::move(batch.begin(), batch.end(), std::back_inserter(found));
        });
    });
    thread.join();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    lines = int(found.size());
    searched = counts.filesSearched;
    return ms;
}

// The results dock: the search started as the dialog's Find starts it, to the last line listed.
double dockTime(app::FindResults& dock, const std::string& root, bool matchCase, int& lines)
{
    QEventLoop loop;
    const QMetaObject::Connection ended =
        QObject::connect(&dock, &app::FindResults::searchEnded, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    dock.start(query(matchCase), scope(root), {});
    loop.exec();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    QObject::disconnect(ended);
    lines = dock.List().topLevelItemCount();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QTemporaryDir temporary;
    const QString root = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.filePath(QStringLiteral("sources"));
    setenv("RAVELIN_SETTINGS", qPrintable(temporary.filePath(QStringLiteral("settings.ini"))), 1);
    TreeSize size;
    if (!QDir(root).exists()) {
        size = makeTree(root);
        if (size.files == 0)
            return 1;
    } else {
        size = countTree(root);
    }
    const std::string tree = QDir(root).canonicalPath().toStdString();
    const std::string out = temporary.filePath(QStringLiteral("grep.out")).toStdString();

    app::FindResults dock({}, nullptr);
    dock.resize(900, 300);
    dock.show();
    QApplication::processEvents();

    struct Row {
        std::vector<double> grep, search, dock;
        int grepLines = 0, searchLines = 0, dockLines = 0, searched = 0;
    } rows[2]; // [0] letter case matched, [1] ignored
    int lines = 0;
    grepTime(tree, "-rn", out, lines); // the first pass reads the tree into the cache
    for (int run = 0; run < runs; ++run)
        for (int r = 0; r < 2; ++r) {
            Row& row = rows[r];
            const bool matchCase = r == 0;
            row.grep.push_back(grepTime(tree, matchCase ? "-rn" : "-rni", out, row.grepLines));
            row.search.push_back(searchTime(tree, matchCase, row.searchLines, row.searched));
            row.dock.push_back(dockTime(dock, tree, matchCase, row.dockLines));
        }

    std::printf("Find in Files over %s: %d files the filter takes (%.1f MB), %d it leaves out; median of %d runs\n",
                tree.c_str(), size.files, double(size.bytes) / 1e6, size.others, runs);
    for (int r = 0; r < 2; ++r) {
        const Row& row = rows[r];
        const double grep = bench::median(row.grep);
        std::printf("%s\n", r == 0 ? "word \"toggle\", letter case matched:" : "word \"toggle\", letter case ignored:");
        std::printf("  grep %-4s                       %8.1f ms   %6d lines\n", r == 0 ? "-rn" : "-rni", grep,
                    row.grepLines);
        std::printf("  the search alone                %8.1f ms   %6d lines   ratio %.2f   (%d files searched)\n",
                    bench::median(row.search), row.searchLines, bench::median(row.search) / grep, row.searched);
        std::printf("  the results dock, all listed    %8.1f ms   %6d lines   ratio %.2f\n", bench::median(row.dock),
                    row.dockLines, bench::median(row.dock) / grep);
        if (row.searchLines != row.grepLines || row.dockLines != row.grepLines)
            std::printf("  the line counts differ\n");
    }
    return 0;
}
