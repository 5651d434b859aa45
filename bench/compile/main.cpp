// F5 to the compiler's output shown, for a clean gpasm compile, beside the same gpasm command run
// directly; median of repeated runs, and the share of the difference that is the program's own.
//
//   bench_compile [runs]     (offscreen; gpasm from Debian's gputils must be installed)

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes a copy, so the caller's list keeps its order. `v` must not be empty, which main ensures by
// running at least once. 15 values give index 7, the middle one; an even count gives the upper of
// the two middle ones, index 2 of 4.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // An unset or empty variable becomes "offscreen". QApplication reads it when constructed, so
    // this goes first.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string source = folder + "/blink.asm";
    // Each of these unnamed streams closes at the end of its statement, so the files are complete
    // on disk before anything reads them.
    std::ofstream(source) << "\torg 0\n\tbsf 0x03,5\n\tclrf 0x06\n\tbcf 0x03,5\n"
                             "loop\tmovlw 0x55\n\tmovwf 0x06\n\tgoto loop\n\tend\n";
    std::ofstream(folder + "/device.ide") << "PIC16F84: PBC PORTA=5 PORTB=8\n";
    // Names the same /usr/bin/gpasm that the direct command runs, so the difference is not one
    // between two assemblers.
    std::ofstream(folder + "/settings.ini") << "[Startup]\nCompilerPathName=/usr/bin/gpasm\nAutoCloseCW=0\n";
    // The settings path and the program directory are both in place before MDIMain is constructed.
    setenv("RAVELIN_SETTINGS", (folder + "/settings.ini").c_str(), 1);
    platform::setProgramDirectoryForTesting(folder);

    std::vector<double> direct;
    // std::system starts a shell for this, so the direct figure includes the shell's start and the
    // change of folder as well as gpasm. A failing cd also gives a nonzero status, which ends the
    // benchmark.
    const std::string command =
        "cd '" + folder + "' && /usr/bin/gpasm -p16F84 '" + source + "' >'" + folder + "/direct.dat'";
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "gpasm failed\n");
            return 1;
        }
        direct.push_back(ms(Clock::now() - start));
    }

    app::MDIMain main(QStringList{QString::fromStdString(source)});
    main.show();
    QApplication::setActiveWindow(&main);
    if (!QTest::qWaitForWindowActive(&main))
        return 1;
    QsciScintilla* editor = main.activeDocument()->View().editor();
    std::vector<double> viaF5;
    for (int i = 0; i < runs; ++i) {
        // The last run's window still shows finished output, which would satisfy the wait below at
        // once. It is deleted before the clock starts, so its cost is not counted.
        if (auto* screen = main.compileSession().screen.data())
            delete screen;
        // Starts before the document is activated again, so the F5 figure includes that wait.
        const auto start = Clock::now();
        // The output window took the activation: the user comes back to the document first.
        QApplication::setActiveWindow(&main);
        if (!QTest::qWaitForWindowActive(&main))
            return 1;
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_F5);
        // Keeps the event loop turning until the output shows, for at most 10 seconds.
        const bool shown = QTest::qWaitFor(
            [&main] {
                auto* screen = main.compileSession().screen.data();
                // No window yet, or one still holding the waiting text, counts as not shown; any
                // other text ends the timing.
                return screen && screen->CompilerOutput().text() != "Compiling Please Wait.....";
            },
            10000);
        if (!shown) {
            std::fprintf(stderr, "the output did not show\n");
            return 1;
        }
        viaF5.push_back(ms(Clock::now() - start));
    }
    const double d = median(direct);
    const double f = median(viaF5);
    std::printf("gpasm run directly:       %8.2f ms (median of %d)\n", d, runs);
    std::printf("F5 to the output shown:   %8.2f ms (median of %d)\n", f, runs);
    // With 8 ms direct and 12 ms through F5 this prints 4 ms and 33%. The test on f avoids a
    // division by zero.
    std::printf("ours (difference):        %8.2f ms, %.0f%% of F5\n", f - d, f > 0 ? 100.0 * (f - d) / f : 0.0);
    platform::setProgramDirectoryForTesting("");
    return 0;
}
