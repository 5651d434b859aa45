// F7 to the programmer's start, for a clean gpasm compile: from the key to the stand-in programmer's
// record (written as its last act), beside the same gpasm command and the same stand-in run directly
// one after the other; median of repeated runs, and the share of the difference that is the
// program's own.
//
//   bench_program [runs]     (offscreen; gpasm from Debian's gputils must be installed)

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string source = folder + "/blink.asm";
    const std::string record = folder + "/programmed";
    const std::string standIn = RAVELIN_SOURCE_DIR "/tests/support/standin-programmer.sh";
    std::ofstream(source) << "\torg 0\n\tbsf 0x03,5\n\tclrf 0x06\n\tbcf 0x03,5\n"
                             "loop\tmovlw 0x55\n\tmovwf 0x06\n\tgoto loop\n\tend\n";
    std::ofstream(folder + "/device.ide") << "PIC16F84: PBC PORTA=5 PORTB=8\n";
    std::ofstream(folder + "/settings.ini")
        << "[Startup]\nCompilerPathName=/usr/bin/gpasm\nAutoCloseCW=0\nProgrammerType=3\n"
        << "ProgrammerPathNameOther=" << standIn << "\n"
        << "ProgrammerCommandLineOptionsOther=--record " << record << " \"{HexFileWinPath}\"\n";
    setenv("RAVELIN_SETTINGS", (folder + "/settings.ini").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    platform::setProgramDirectoryForTesting(folder);

    std::vector<double> direct;
    const std::string command = "cd '" + folder + "' && /usr/bin/gpasm -p16F84 '" + source + "' >'" + folder +
                                "/direct.dat' && '" + standIn + "' --record '" + folder + "/direct.rec' '" + folder +
                                "/blink.hex'";
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "gpasm or the stand-in failed\n");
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
    const QString recordFile = QString::fromStdString(record);
    QFileSystemWatcher watcher(QStringList{dir.path()});
    std::vector<double> viaF7;
    for (int i = 0; i < runs; ++i) {
        if (auto* screen = main.compileSession().screen.data())
            delete screen;
        QFile::remove(recordFile);
        const auto start = Clock::now();
        // The output window took the activation: the user comes back to the document first.
        QApplication::setActiveWindow(&main);
        if (!QTest::qWaitForWindowActive(&main))
            return 1;
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_F7);
        // The record is renamed into the folder as the stand-in's last act; the folder's watcher
        // says so at once, where polling would add up to its period.
        QEventLoop wait;
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &wait, [&] {
            if (QFile::exists(recordFile))
                wait.quit();
        });
        QTimer::singleShot(10000, &wait, &QEventLoop::quit);
        if (!QFile::exists(recordFile))
            wait.exec();
        if (!QFile::exists(recordFile)) {
            std::fprintf(stderr, "the programmer did not start\n");
            return 1;
        }
        viaF7.push_back(ms(Clock::now() - start));
    }
    const double d = median(direct);
    const double f = median(viaF7);
    std::printf("gpasm and the stand-in run directly: %8.2f ms (median of %d)\n", d, runs);
    std::printf("F7 to the programmer's record:       %8.2f ms (median of %d)\n", f, runs);
    std::printf("ours (difference):                   %8.2f ms, %.0f%% of F7\n", f - d,
                f > 0 ? 100.0 * (f - d) / f : 0.0);
    platform::setProgramDirectoryForTesting("");
    return 0;
}
