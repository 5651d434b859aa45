// The compiler search over a generated tree of about 200,000 files and folders, beside
// `find DIR -iname PBPW.EXE` over the same tree in the same run: the walk alone, the walk as the
// Compiler Search window runs it (Start Search to the result shown), and how long Escape takes to
// end a running search, pressed at several points of the walk. Medians of repeated runs.
//
//   bench_search [runs] [folder]     (offscreen; the tree is made in a temporary folder unless one
//                                     is named, and left there when it is)

#include "bench/support/Measure.h"
#include "compile/BuildHost.h"
#include "compile/CompilerSearchSource.h"
#include "compile/frmCompile.h"
#include "compile/frmFindCompiler.h"
#include "components/Prompter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// 20 folders of 10 folders of 100 folders, each of those holding 9 files: 200,220 entries, two of
// them compilers deep down.
int makeTree(const QString& root)
{
    int entries = 0;
    for (int a = 0; a < 20; ++a)
        for (int b = 0; b < 10; ++b)
            for (int c = 0; c < 100; ++c) {
                const QString folder = QStringLiteral("%1/a%2/b%3/c%4").arg(root).arg(a).arg(b).arg(c);
                if (!QDir().mkpath(folder))
                    return -1;
                for (int f = 0; f < 9; ++f) {
                    QString name = QStringLiteral("file%1.txt").arg(f);
                    if (a == 13 && b == 7 && c == 42 && f == 0)
                        name = QStringLiteral("PBPW.EXE");
                    if (a == 19 && b == 9 && c == 99 && f == 8)
                        name = QStringLiteral("pbc.exe");
                    std::ofstream(QString(folder + "/" + name).toStdString());
                }
                entries += 9;
            }
    return entries + 20 + 200 + 20000;
}

class QuietHost : public build::BuildHost {
public:
    components::Prompter& prompter() override { return m_prompter; }
    workspace::Workspace& workspace() override { return m_workspace; }
    build::CompileSession& compileSession() override { return m_session; }
    void showError(const components::AppError&) override {}
    std::string selectedDeviceName() const override { return {}; }
    int deviceIndex() const override { return -1; }
    void setDeviceIndex(int) override {}
    void dialectChanged() override {}
    void showCompilerOptions() override {}
    QWidget* dialogParent() override { return nullptr; }
    bool showSourceLine(const build::SourceLine&) override { return false; }
    void markSourceLines(const std::vector<build::SourceLine>&) override {}

private:
    components::QtPrompter m_prompter;
    workspace::Workspace m_workspace;
    build::CompileSession m_session;
};

double findTime(const std::string& root)
{
    const std::string command = "find '" + root + "' -iname PBPW.EXE >/dev/null";
    QElapsedTimer t;
    t.start();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "find failed\n");
        std::exit(1);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

double walkTime(const std::string& root, const build::CompilerSearchSource& source, int& finds)
{
    QElapsedTimer t;
    t.start();
    build::CompilerWalk walk(root, source.lister, source.style);
    finds = 0;
    while (const auto step = walk.step())
        finds += step->found ? 1 : 0;
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir temporary;
    const QString root = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.filePath(QStringLiteral("drive"));
    setenv("RAVELIN_SETTINGS", qPrintable(temporary.filePath(QStringLiteral("settings.ini"))), 1);
    int entries = 0;
    if (!QDir(root).exists()) {
        entries = makeTree(root);
        if (entries < 0)
            return 1;
    }
    const std::string drive = root.toStdString();

    build::CompilerSearchSource source = build::systemSearchSource();
    source.drives = [drive] { return std::vector<std::string>{drive}; };
    QuietHost host;
    build::frmCompile options(host, source);

    std::vector<double> find, walk, window, escape;
    int finds = 0;
    findTime(drive); // the first pass reads the tree into the cache
    for (int run = 0; run < runs; ++run) {
        find.push_back(findTime(drive));
        walk.push_back(walkTime(drive, source, finds));

        build::frmFindCompiler dialog(options, source);
        dialog.show();
        QSignalSpy ended(&dialog, &build::frmFindCompiler::searchEnded);
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        if (!ended.wait(60000))
            return 1;
        window.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Escape pressed a little later each time; the time counts from the press to the window shut.
    for (int run = 0; run < std::max(runs, 9); ++run) {
        build::frmFindCompiler dialog(options, source);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QElapsedTimer pressed;
        QTimer::singleShot(20 + 25 * run, &dialog, [&] {
            pressed.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::postEvent(&dialog, press.clone());
        });
        QObject::connect(&dialog, &QDialog::finished, [&] { escape.push_back(double(pressed.nsecsElapsed()) / 1e6); });
        if (!QTest::qWaitFor([&] { return !dialog.searching(); }, 60000))
            return 1;
    }

    std::printf("compiler search over %s (%d files and folders), median of %d runs\n", qPrintable(root), entries, runs);
    std::printf("find -iname PBPW.EXE:             %8.1f ms\n", bench::median(find));
    std::printf("the walk alone:                   %8.1f ms   ratio %.2f   (%d compilers found)\n", bench::median(walk),
                bench::median(walk) / bench::median(find), finds);
    std::printf("Start Search to the result shown: %8.1f ms   ratio %.2f\n", bench::median(window),
                bench::median(window) / bench::median(find));
    std::printf("Escape to the window shut:        %8.2f ms median, %.2f ms at most (%zu presses)\n",
                bench::median(escape), *std::max_element(escape.begin(), escape.end()), escape.size());
    return 0;
}
