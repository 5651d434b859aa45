// A compile whose compiler writes 50 MB of warning lines, with an error line naming a source line
// now and then: from F5 to the output shown in full and its source lines marked in the document,
// the longest time the event loop went without a turn (what a click or a key would wait for), the
// number of such waits over 100 ms, and the whole time.
//
//   bench_output [megabytes]     (offscreen unless QT_QPA_PLATFORM names another platform)

#include "bench/support/Measure.h"
#include "bench/support/ProgramFolder.h"

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication application(argc, argv);
    const long long megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    bench::ProgramFolder folder;
    QByteArray output;
    output.reserve(megabytes * 1024 * 1024 + 200);
    long long errors = 0;
    for (long long n = 0; output.size() < megabytes * 1024 * 1024; ++n) {
        if (n % 5000 == 4999) {
            output += "ERROR Line 7: Syntax error. (blink.pbp)\r\n";
            ++errors;
        } else {
            output += "Warning[" + QByteArray::number(200 + n % 100) + "] blink.pbp " +
                      QByteArray::number(n % 900 + 1) + " : Found opcode in column 1. (nop)\r\n";
        }
    }
    const QString big = folder.write(QStringLiteral("big.txt"), output);
    const QString compiler = folder.write(QStringLiteral("fakec"), "#!/bin/sh\ncat '" + QFile::encodeName(big) + "'\n");
    const QString source = folder.write(QStringLiteral("blink.pbp"), QByteArray("' blink\r\n").repeated(20));
    if (!folder.ready() || big.isEmpty() || compiler.isEmpty() || source.isEmpty() ||
        !QFile::setPermissions(compiler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
        folder
            .write(QStringLiteral("settings.ini"), "[Startup]\nCompilerPathName=" + QFile::encodeName(compiler) +
                                                       "\nCompilerCommandLineOptions=\nAutoCloseCW=0\n")
            .isEmpty()) {
        std::fprintf(stderr, "the program folder could not be made\n");
        return 1;
    }

    app::MDIMain main(QStringList{source});
    main.resize(800, 600);
    main.show();
    QApplication::setActiveWindow(&main);
    if (!QTest::qWaitForWindowActive(&main))
        return 1;
    QsciScintilla* editor = main.activeDocument()->View().editor();
    editor->setFocus();

    // A timer of 1 ms fires at every turn of the event loop that has the time: the gaps between its
    // firings are the times the loop was held up.
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    double longest = 0;
    int over100 = 0;
    std::vector<double> waits;
    qint64 last = 0;
    double shown = -1;
    bool done = false;
    QObject::connect(&beat, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double gap = double(now - last) / 1e6;
        last = now;
        longest = std::max(longest, gap);
        if (gap > 100)
            ++over100;
        if (gap > 20)
            waits.push_back(gap);
        auto* screen = main.compileSession().screen.data();
        if (!screen)
            return;
        QsciScintilla& out = *screen->CompilerOutput().editor();
        const long length = out.SendScintilla(QsciScintilla::SCI_GETLENGTH);
        if (shown < 0 && out.text(0) != QStringLiteral("Compiling Please Wait....."))
            shown = double(now) / 1e6;
        const bool marked = editor->SendScintilla(QsciScintilla::SCI_MARKERNEXT, 0UL, 0xFFFFFFFFL) == 6;
        if (length == output.size() && marked) {
            done = true;
            loop.quit();
        }
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    giveUp.start(600'000);
    beat.start();
    clock.start();
    QTest::keyClick(editor, Qt::Key_F5);
    last = clock.nsecsElapsed();
    loop.exec();
    const double total = double(clock.nsecsElapsed()) / 1e6;
    if (!done) {
        std::fprintf(stderr, "the output was not shown and marked within 10 minutes\n");
        return 1;
    }
    std::printf("output: %lld MB, %lld error lines among warning lines\n", megabytes, errors);
    std::printf("longest wait of the event loop: %10.1f ms\n", longest);
    std::printf("waits over 100 ms:              %10d\n", over100);
    std::sort(waits.rbegin(), waits.rend());
    waits.resize(std::min<std::size_t>(waits.size(), 5));
    std::printf("longest five waits (ms):       ");
    for (const double wait : waits)
        std::printf(" %.1f", wait);
    std::printf("\n");
    std::printf("F5 to the first output shown:   %10.1f ms\n", shown);
    std::printf("F5 to all shown and marked:     %10.1f ms\n", total);
    return 0;
}
