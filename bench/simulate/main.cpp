// F9 to the first byte of the simulated program's UART shown in the serial monitor, for a 16F628A
// program that sends "HI" at 9600 baud: with the hex file fresh (gpsim starts at once) and with the
// document changed (gpasm builds it first); median of repeated runs, the monitor's own 30 ms
// flush timer included.
//
//   bench_simulate [runs]     (offscreen; gpasm from gputils and gpsim must be installed)

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "platform/Platform.h"
#include "serial/SerialMonitor.h"
#include "simulate/frmSimulator.h"

#include <QApplication>
#include <QPushButton>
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

// Keeps the fraction: a duration of 1,500,000 ns gives 1.5.
double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Sorts its own copy, so the caller's vector keeps its order. Of 11 values it returns index 5, the
// sixth; of an even count, the upper of the two middle ones. The vector must not be empty, which
// main ensures by making at least one run and leaving at the first failure.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// With BRGH set the baud rate is clock / (16 x (25 + 1)), which gives 9615 at 4 MHz. "send" waits
// for TXIF before it loads TXREG, so "I" cannot overwrite a waiting "H". The loop at "done" keeps
// the program running after both bytes, so a run has to be stopped from outside.
const char* const Program = "\tlist r=dec\n\tinclude <p16f628a.inc>\n"
                            "\t__config _HS_OSC & _WDT_OFF & _LVP_OFF & _MCLRE_OFF\n"
                            "\torg 0\n\tbsf STATUS,RP0\n\tmovlw 25\n\tmovwf SPBRG\n\tbsf TXSTA,BRGH\n"
                            "\tbcf TXSTA,SYNC\n\tbsf TXSTA,TXEN\n\tmovlw 0x02\n\tmovwf TRISB ^ 0x80\n"
                            "\tbcf STATUS,RP0\n\tbsf RCSTA,SPEN\n\tbsf RCSTA,CREN\n"
                            "\tmovlw 'H'\n\tcall send\n\tmovlw 'I'\n\tcall send\n"
                            "done\tgoto done\n"
                            "send\tbtfss PIR1,TXIF\n\tgoto send\n\tmovwf TXREG\n\treturn\n\tend\n";

// One F9 in the document until the first byte shows; then the run is stopped and the view cleared.
bool pressF9(app::MDIMain& main, double& took)
{
    QApplication::setActiveWindow(&main);
    if (!QTest::qWaitForWindowActive(&main))
        return false;
    QsciScintilla* editor = main.activeDocument()->View().editor();
    editor->setFocus();
    // The clock starts only now, so waiting for the window and moving the focus are not counted.
    const auto start = Clock::now();
    QTest::keyClick(editor, Qt::Key_F9);
    // qWaitFor handles events between its checks, which lets the run go on while this waits. The
    // monitor is asked for anew at each check because it may still be null after the key.
    const bool shown = QTest::qWaitFor(
        [&main] { return main.serialMonitor() && !main.serialMonitor()->receivedText().isEmpty(); }, 20000);
    took = ms(Clock::now() - start);
    if (!shown)
        return false;
    // Stopped before the text is cleared, so that a byte still on its way from this run does not
    // land in the emptied view.
    main.simulator()->stopRun();
    if (!QTest::qWaitFor([&main] { return !main.simulator()->isRunning(); }, 10000))
        return false;
    // Text left here would satisfy the next call's wait at once and give a time near zero.
    main.serialMonitor()->cmdClear->click();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the variable when the application object is made, so it is set first; an empty
    // value counts as unset.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    // Declared before the main window, so the folder is removed only after the window is
    // destroyed.
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string source = folder + "/hi.asm";
    // The unnamed stream closes at the end of the statement, so the file is complete before gpasm
    // reads it.
    std::ofstream(source) << Program;
    std::ofstream(folder + "/device.ide") << "PIC16F628A: PBC PORTA=8 PORTB=8\n";
    std::ofstream(folder + "/settings.ini") << "[Startup]\nCompilerPathName=/usr/bin/gpasm\nAutoCloseCW=0\n"
                                               "[Simulator]\nSeconds=600\n[Serial]\nLineEnding=None\n";
    setenv("RAVELIN_SETTINGS", (folder + "/settings.ini").c_str(), 1);
    platform::setProgramDirectoryForTesting(folder);
    // Building once here leaves a hex file newer than the source, which the first series relies
    // on.
    const std::string build = "cd '" + folder + "' && /usr/bin/gpasm -pPIC16F628A hi.asm >/dev/null";
    if (std::system(build.c_str()) != 0) {
        std::fprintf(stderr, "gpasm failed\n");
        return 1;
    }

    app::MDIMain main(QStringList{QString::fromStdString(source)});
    main.show();
    std::vector<double> fresh, built;
    for (int i = 0; i < runs; ++i) {
        double took = 0;
        if (!pressF9(main, took)) {
            std::fprintf(stderr, "no byte was shown\n");
            return 1;
        }
        fresh.push_back(took);
    }
    QsciScintilla* editor = main.activeDocument()->View().editor();
    for (int i = 0; i < runs; ++i) {
        editor->setFocus();
        // A blank at the end of a line changes the document but not the program it assembles to.
        // The edit is made before pressF9 starts its clock.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Space);
        double took = 0;
        if (!pressF9(main, took)) {
            std::fprintf(stderr, "no byte was shown after the compile\n");
            return 1;
        }
        built.push_back(took);
        delete main.compileSession().screen.data();
    }
    std::printf("F9 to the first UART byte shown, hex fresh:      %8.2f ms (median of %d)\n", median(fresh), runs);
    std::printf("F9 to the first UART byte shown, compiled first: %8.2f ms (median of %d)\n", median(built), runs);
    platform::setProgramDirectoryForTesting("");
    return 0;
}
