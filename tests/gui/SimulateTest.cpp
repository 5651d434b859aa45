// Simulate (F9) as the user reaches it: programs written in PIC assembly, built by Debian's gpasm
// as the compiler, run in Debian's gpsim (through a small script that notes gpsim's pid, so that
// the test ends any gpsim left by its pid). What the program sends shows in the real serial monitor
// as the port "Simulator" and in its log file; a line typed there reaches the program.
#include "support/AppFixture.h"
#include "support/Processes.h"
#include "support/PtyPair.h"

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "serial/SerialMonitor.h"
#include "settings/Store.h"
#include "simulate/frmSimulator.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>

using namespace components;

namespace {

// Milliseconds, so 30 s at most for each wait. The waits return as soon as their condition holds,
// so a generous limit costs time only when a test fails.
constexpr int RunWait = 30000;

// Sets the USART to 9600 baud at 4 MHz (BRGH 1, SPBRG 25) with RB2 (TX) an output.
const QByteArray UsartOn628 = "\tlist r=dec\n"
                              "\tinclude <p16f628a.inc>\n"
                              "\t__config _HS_OSC & _WDT_OFF & _LVP_OFF & _MCLRE_OFF\n"
                              "\torg 0\n"
                              "\tbsf STATUS,RP0\n"
                              "\tmovlw 25\n"
                              "\tmovwf SPBRG\n"
                              "\tbsf TXSTA,BRGH\n"
                              "\tbcf TXSTA,SYNC\n"
                              "\tbsf TXSTA,TXEN\n"
                              "\tmovlw 0x02\n"
                              "\tmovwf TRISB ^ 0x80\n"
                              "\tbcf STATUS,RP0\n"
                              "\tbsf RCSTA,SPEN\n"
                              "\tbsf RCSTA,CREN\n";

// Sends HI, leaves PORTB at 0x5E and loops for ever.
const QByteArray HiProgram = UsartOn628 + "\tmovlw 0x5E\n"
                                          "\tmovwf PORTB\n"
                                          "\tmovlw 'H'\n"
                                          "\tcall send\n"
                                          "\tmovlw 'I'\n"
                                          "\tcall send\n"
                                          "done\tgoto done\n"
                                          "send\tbtfss PIR1,TXIF\n"
                                          "\tgoto send\n"
                                          "\tmovwf TXREG\n"
                                          "\treturn\n"
                                          "\tend\n";

// Returns every byte it receives plus one (16F877A: TX on RC6, RX on RC7).
const QByteArray EchoProgram = "\tlist r=dec\n"
                               "\tinclude <p16f877a.inc>\n"
                               "\t__config _HS_OSC & _WDT_OFF & _LVP_OFF\n"
                               "\torg 0\n"
                               "\tbsf STATUS,RP0\n"
                               "\tmovlw 25\n"
                               "\tmovwf SPBRG\n"
                               "\tbsf TXSTA,BRGH\n"
                               "\tbcf TXSTA,SYNC\n"
                               "\tbsf TXSTA,TXEN\n"
                               "\tmovlw 0x80\n"
                               "\tmovwf TRISC ^ 0x80\n"
                               "\tbcf STATUS,RP0\n"
                               "\tbsf RCSTA,SPEN\n"
                               "\tbsf RCSTA,CREN\n"
                               "loop\tbtfss PIR1,RCIF\n"
                               "\tgoto loop\n"
                               "\tmovf RCREG,W\n"
                               "\taddlw 1\n"
                               "wait\tbtfss PIR1,TXIF\n"
                               "\tgoto wait\n"
                               "\tmovwf TXREG\n"
                               "\tgoto loop\n"
                               "\tend\n";

// Names no processor and includes no header, so the same source builds for whichever device a test
// selects. It has no way out of its loop: a run of it ends by Stop, Esc, the time cap or the
// closing of the program.
const QByteArray EndlessLoop = "\torg 0\nloop\tnop\n\tgoto loop\n\tend\n";

// Runs real gpasm and gpsim processes behind the main window. SetUp() writes the device list and
// settings, a test may override some of them, and open() then starts the program with the source
// file. After pressF9() everything happens asynchronously, so results are awaited through
// waitFor(). The file gpsim.pids links the script, gpsimEnded() and TearDown(): it holds the pid
// of each gpsim started by a test.
class SimulateTest : public AppFixture {
protected:
    // A failed ASSERT here skips the test's body, but TearDown() still runs, possibly before any
    // pid file exists.
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(QFileInfo(QStringLiteral("/usr/bin/gpasm")).isExecutable()) << "gputils is not installed";
        ASSERT_TRUE(QFileInfo(QStringLiteral("/usr/bin/gpsim")).isExecutable()) << "gpsim is not installed";
        // The programs include gputils' own processor headers, which gpasm finds through this
        // variable when it is set: the fixture points it at an empty folder of the test's own.
        unsetenv("GPUTILS_HEADER_PATH");
        // The order of this list matters, because DefaultDevice is an index into it: 0 is the
        // PIC16F628A, 1 the PIC16F84A, 2 the PIC16F877A and 3 the PIC16F1827. Inserting a line
        // would shift the devices that the tests select.
        writeDeviceList("PIC16F628A: PBC PORTA=8 PORTB=8\nPIC16F84A: PBC PORTA=5 PORTB=8\n"
                        "PIC16F877A: PBC PORTA=6 PORTB=8 PORTC=8 PORTD=8 PORTE=3\nPIC16F1827: PORTA=8 PORTB=8\n");
        setSetting(settings::Startup, "CompilerPathName", "/usr/bin/gpasm");
        setSetting(settings::Startup, "CompilerCommandLineOptions", "");
        setSetting(settings::Startup, "DefaultDevice", "0");
        // gpsim through a script that notes its pid and then is gpsim.
        writeFile("gpsim-run",
                  "#!/bin/sh\necho $$ >>'" + QFile::encodeName(path("gpsim.pids")) + "'\nexec /usr/bin/gpsim \"$@\"\n");
        ::chmod(QFile::encodeName(path("gpsim-run")).constData(), 0755);
        // The script's exec replaces the shell without changing its pid, so the number noted by $$
        // is gpsim's own. Each start appends a line, and a test can override this setting before
        // open().
        setSetting("Simulator", "Program", path("gpsim-run").toStdString());
        // With a line ending, the echo test would get more than it typed: a carriage return, 13,
        // would come back as 14 after "bcd" and break the exact comparison.
        setSetting("Serial", "LineEnding", "None");
    }
    void TearDown() override
    {
        // The split leaves an empty entry after the last newline. The running() check has to stay
        // in front of kill(), because toInt() turns an empty entry into 0, and kill() with pid 0
        // signals the caller's whole process group.
        for (const QByteArray& pid : readFile("gpsim.pids").split('\n'))
            if (running(pid))
                ::kill(pid.trimmed().toInt(), SIGKILL);
        AppFixture::TearDown();
    }

    // Looks the document up at each call, so it needs an active document and follows a change of
    // the active one.
    QsciScintilla& editor() { return *main->activeDocument()->View().editor(); }
    // Starts the program with the file as its argument, so settings must be written before this
    // call. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    app::MDIMain& open(const QString& name)
    {
        app::MDIMain& w = startWith({path(name)});
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // Brings the main window to the front again first, since the monitor or the simulator may have
    // taken the focus. It does not wait for the build or the run; the caller does that.
    void pressF9()
    {
        main->activateWindow();
        QApplication::setActiveWindow(main.get());
        editor().setFocus();
        QTest::keyClick(&editor(), Qt::Key_F9);
    }
    // qWaitFor() keeps processing events while it polls, which lets the output of the child
    // processes and the program's timers arrive during the wait.
    bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, RunWait); }
    simulate::frmSimulator* simulator() const { return main->simulator(); }
    // Polls for a state, so a very short run could begin and end between two looks. The tests that
    // use it set a cap of 600 s.
    bool waitUntilRunning()
    {
        return waitFor([this] { return simulator() && simulator()->isRunning(); });
    }
    // A simulator that does not exist yet does not count as ended.
    bool waitUntilEnded()
    {
        return waitFor([this] { return simulator() && !simulator()->isRunning(); });
    }
    // What the monitor shows, once its flush timer has ticked.
    QString shown()
    {
        // There may be no monitor yet when a test begins polling; an empty text then simply means
        // "not there yet".
        serial::SerialMonitor* monitor = main->serialMonitor();
        if (!monitor)
            return {};
        // Calls the timer's handler directly, so that bytes waiting for the next tick are already
        // in the text that is returned.
        monitor->FlushTimer_Timer();
        return monitor->receivedText();
    }
    // Whether each gpsim the run started has ended.
    bool gpsimEnded() const
    {
        // trimmed() removes the final newline, which would otherwise add an empty entry after the
        // last pid.
        const QList<QByteArray> pids = readFile("gpsim.pids").trimmed().split('\n');
        for (const QByteArray& pid : pids)
            if (running(pid))
                return false;
        return !pids.isEmpty();
    }
};

// At 4 MHz an instruction cycle takes four clocks, or 1 microsecond, so the cap of 0.05 s is 50000
// cycles. The run is reported at 50001, which gives 0.050001 s. The two bytes need about 2 ms at
// 9600 baud, well inside the cap. For the pins, 0x5E is 01011110 from RB7 down, and 0x02 makes RB1
// the one input.
TEST_F(SimulateTest, F9BuildsAndRunsTheProgramItsBytesShowInTheMonitorAndItsLogAndThePinsAreFinal)
{
    setSetting("Serial", "LogFile", path("uart.log").toStdString());
    setSetting("Simulator", "Seconds", "0.05");
    writeFile("hi.asm", HiProgram);
    open("hi.asm");
    pressF9();

    // The bytes can arrive one at a time, so this polls for the whole text. On failure it prints
    // the monitor, the simulator's status and the compiler's output, which tells a failed build
    // from a failed run.
    ASSERT_TRUE(waitFor([this] { return shown() == QStringLiteral("HI"); }))
        << shown().toStdString() << " / " << (simulator() ? simulator()->statusText().toStdString() : "no sim") << " / "
        << (outputWindow() ? outputWindow()->CompilerOutput().text().toStdString() : "no out");
    serial::SerialMonitor& monitor = *main->serialMonitor();
    EXPECT_EQ(monitor.cbPort->currentText(), "Simulator");
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(readFile("uart.log"), "HI");
    EXPECT_EQ(simulator()->statusText(), "Stopped at the time cap of 0.05 s of simulated time.");
    EXPECT_EQ(simulator()->cyclesText(), "Cycles: 50001");
    EXPECT_EQ(simulator()->timeText(), "Time: 0.050001 s");
    // PORTB 0x5E, TRISB 0x02: each pin from RB7, its level and (i)nput or (o)utput.
    EXPECT_EQ(simulator()->portText("PORTB"), "0o 1o 0o 1o 1o 1o 1i 0o");
    EXPECT_EQ(monitor.statusText(), "Simulator ended.");
    EXPECT_TRUE(waitFor([this] { return gpsimEnded(); }));
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(SimulateTest, TheMonitorLetsGoOfItsPortWhileTheSimulatorRunsAndTakesItBackAfter)
{
    PtyPair pair(programDir());
    ASSERT_TRUE(pair.start()) << "socat made no pty pair";
    ASSERT_TRUE(pair.openPeer());
    setSetting("Serial", "Port", pair.a().toStdString());
    // Long enough that the run does not reach its cap by itself: the port has to come back because
    // of the click on Stop.
    setSetting("Simulator", "Seconds", "600");
    writeFile("hi.asm", HiProgram);
    open("hi.asm");
    editor().setFocus();
    // F8 opens the monitor on the port named in the settings, so the port is already held when F9
    // needs the monitor for the simulator.
    QTest::keyClick(&editor(), Qt::Key_F8);
    ASSERT_NE(main->serialMonitor(), nullptr);
    serial::SerialMonitor& monitor = *main->serialMonitor();
    ASSERT_TRUE(monitor.link().isOpen());
    pressF9();
    ASSERT_TRUE(waitFor([this] { return shown() == QStringLiteral("HI"); })) << shown().toStdString();
    EXPECT_FALSE(monitor.link().isOpen());
    EXPECT_EQ(monitor.cbPort->currentText(), "Simulator");
    // While the simulator is attached the port cannot be opened beside it: its bytes would mix in.
    EXPECT_FALSE(monitor.cmdConnect->isEnabled());
    EXPECT_FALSE(monitor.cbPort->isEnabled());
    // A click on the disabled button must have no effect; the link is checked again to prove it.
    QTest::mouseClick(monitor.cmdConnect, Qt::LeftButton);
    EXPECT_FALSE(monitor.link().isOpen());
    QTest::mouseClick(simulator()->cmdStop, Qt::LeftButton);
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_TRUE(monitor.cmdConnect->isEnabled());
    EXPECT_TRUE(monitor.cbPort->isEnabled());
    EXPECT_TRUE(monitor.link().isOpen());
    EXPECT_EQ(monitor.cbPort->currentText(), pair.a());
    EXPECT_EQ(monitor.statusText(), "Connected to " + pair.a() + " at 9600 baud.");
    // The port's bytes show again after the simulator's.
    ASSERT_TRUE(pair.write("ok"));
    // The text is not cleared when the port returns, so "ok" follows the simulator's "HI".
    ASSERT_TRUE(waitFor([this] { return shown() == QStringLiteral("HIok"); })) << shown().toStdString();
    EXPECT_TRUE(waitFor([this] { return gpsimEnded(); }));
    // The program goes first, so that the pty pair is not ended beneath a monitor that still has
    // the port open.
    main.reset();
    pair.kill();
}

TEST_F(SimulateTest, ALineTypedInTheMonitorReachesTheProgramWhichEchoesEachBytePlusOne)
{
    setSetting(settings::Startup, "DefaultDevice", "2"); // PIC16F877A
    setSetting("Simulator", "Seconds", "600");
    writeFile("echo.asm", EchoProgram);
    open("echo.asm");
    pressF9();
    ASSERT_TRUE(waitUntilRunning());
    serial::SerialMonitor& monitor = *main->serialMonitor();
    // Typing has to wait for this status: the simulator can be running before the monitor is
    // attached to it, and the line needs that connection to reach the program.
    ASSERT_TRUE(waitFor([&] { return monitor.statusText() == "Connected to Simulator."; }));
    monitor.activateWindow();
    monitor.txtSend->setFocus();
    QTest::keyClicks(monitor.txtSend, "abc");
    QTest::keyClick(monitor.txtSend, Qt::Key_Return);
    // Each byte comes back raised by one: 'a' is 97 and returns as 98, 'b'. Plain "abc" would mean
    // that the monitor showed its own input instead of the program's answer.
    ASSERT_TRUE(waitFor([this] { return shown() == QStringLiteral("bcd"); })) << shown().toStdString();
    // Stop ends gpsim.
    QTest::mouseClick(simulator()->cmdStop, Qt::LeftButton);
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(simulator()->statusText(), "Stopped.");
    EXPECT_TRUE(waitFor([this] { return gpsimEnded(); }));
}

TEST_F(SimulateTest, A16F84ARunsAsThe16F84ModelAndEscEndsIt)
{
    setSetting(settings::Startup, "DefaultDevice", "1"); // PIC16F84A
    setSetting("Simulator", "Seconds", "600");
    writeFile("loop.asm", EndlessLoop);
    open("loop.asm");
    pressF9();
    ASSERT_TRUE(waitUntilRunning());
    EXPECT_EQ(simulator()->statusText(), "Running PIC16F84A as p16f84 at 4 MHz, for 600 s of simulated time.");
    // The panel follows the run: the cycle count moves on while it runs.
    ASSERT_TRUE(waitFor([this] { return simulator()->cyclesText() != "Cycles: 0"; }));
    const QString seen = simulator()->cyclesText();
    // The first wait shows that the count left zero, the second that it moved again, so a single
    // update at the start would not be enough.
    ASSERT_TRUE(waitFor([&] { return simulator()->cyclesText() != seen; }));
    EXPECT_TRUE(simulator()->isRunning());
    simulator()->activateWindow();
    QApplication::setActiveWindow(simulator());
    QTest::keyClick(simulator(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(simulator()->statusText(), "Stopped.");
    // The loop does not touch the port, so its pins keep their reset direction, input. There are
    // five entries because PORTA has five pins on this device.
    EXPECT_EQ(simulator()->portText("PORTA"), "0i 0i 0i 0i 0i");
    EXPECT_TRUE(waitFor([this] { return gpsimEnded(); }));
}

TEST_F(SimulateTest, ClosingTheIdeWhileASimulationRunsEndsGpsim)
{
    setSetting("Simulator", "Seconds", "600");
    writeFile("loop.asm", EndlessLoop);
    open("loop.asm");
    pressF9();
    ASSERT_TRUE(waitUntilRunning());
    // The pid must be on file before the program closes, otherwise gpsimEnded() would have no
    // process to look for.
    ASSERT_TRUE(waitFor([this] { return !readFile("gpsim.pids").isEmpty(); }));
    main->close();
    // Checked inside the test, before TearDown() kills leftovers, so it is the closing itself that
    // has to end gpsim.
    EXPECT_TRUE(waitFor([this] { return gpsimEnded(); }));
}

TEST_F(SimulateTest, TheClockAndTheRateComeFromTheProgramsDefinesWhenTheSettingsNameNone)
{
    setSetting(settings::Startup, "DefaultDevice", "2"); // PIC16F877A
    setSetting("Simulator", "Seconds", "600");
    // A PicBasic Pro document whose hex file was built after it was saved: F9 runs it at once.
    writeFile("osc.pbp", "DEFINE OSC 20\nDEFINE HSER_BAUD 19200\n' DEFINE OSC 8\nmain: GOTO main\n");
    // Serves only to produce osc.hex; the .pbp text supplies the clock and the baud rate. Its
    // third line, DEFINE OSC 8, stands behind an apostrophe and is a comment, so the expected
    // clock is 20 MHz.
    writeFile("osc.asm", EndlessLoop);
    // Runs gpasm directly in the program's folder, after the .pbp was written, which makes the hex
    // file the newer of the two.
    QProcess gpasm;
    gpasm.setWorkingDirectory(programDir());
    gpasm.start(QStringLiteral("/usr/bin/gpasm"), {QStringLiteral("-pPIC16F877A"), QStringLiteral("osc.asm")});
    ASSERT_TRUE(gpasm.waitForFinished(RunWait));
    ASSERT_EQ(gpasm.exitCode(), 0);
    ASSERT_TRUE(QFileInfo(path("osc.hex")).isFile());
    open("osc.pbp");
    pressF9();
    ASSERT_TRUE(waitUntilRunning());
    EXPECT_EQ(simulator()->statusText(),
              "Running PIC16F877A as p16f877a at 20 MHz, its USART at 19200 baud, for 600 s of simulated time.");
    EXPECT_EQ(outputWindow(), nullptr) << "a fresh hex file runs without a compile";
    QTest::mouseClick(simulator()->cmdStop, Qt::LeftButton);
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_TRUE(waitFor([this] { return gpsimEnded(); }));
}

// At 20 MHz an instruction cycle takes 0.2 microseconds, so 0.002 s is 10000 cycles, and the run
// is reported at 10001. With the clock of 4 MHz the same cap would give about 2000, so the count
// also proves that the Frequency setting is used.
TEST_F(SimulateTest, AProgramThatNeverStopsIsEndedAtTheTimeCap)
{
    setSetting("Simulator", "Seconds", "0.002");
    setSetting("Simulator", "Frequency", "20");
    writeFile("loop.asm", EndlessLoop);
    open("loop.asm");
    pressF9();
    // Waits for the simulator to exist and not for it to run, because so short a run may be over
    // before a poll sees it.
    ASSERT_TRUE(waitFor([this] { return simulator() != nullptr; }));
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(simulator()->statusText(), "Stopped at the time cap of 0.002 s of simulated time.");
    EXPECT_EQ(simulator()->cyclesText(), "Cycles: 10001");
    EXPECT_TRUE(waitFor([this] { return gpsimEnded(); }));
}

TEST_F(SimulateTest, ADeviceGpsimHasNoModelOfGetsAMessageNamingIt)
{
    writeFile("loop.asm", EndlessLoop);
    setSetting(settings::Startup, "DefaultDevice", "3"); // PIC16F1827
    open("loop.asm");
    prompter.answerMessage(Answer::OK);
    pressF9();
    ASSERT_TRUE(waitFor([this] { return !prompter.records().empty(); }));
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text,
              "The simulator has no model of the PIC16F1827, so a program built for it cannot be simulated.");
    EXPECT_EQ(prompter.records()[0].title, "Simulate");
    EXPECT_EQ(prompter.records()[0].icon, Icon::Exclamation);
    // The simulator window exists at this point, but nothing runs in it and no monitor was opened
    // for it.
    ASSERT_NE(simulator(), nullptr);
    EXPECT_FALSE(simulator()->isRunning());
    EXPECT_EQ(main->serialMonitor(), nullptr);
}

TEST_F(SimulateTest, AHexFileWhoseNameWouldEndTheSimulatorsCommandIsNotLoaded)
{
    // A quote in the name would end the quoted path and let the rest run as gpsim's commands.
    writeFile("say \"hi\".asm", EndlessLoop);
    // A lone end-of-file record is valid Intel HEX, so the file's name is the only thing left to
    // object to.
    writeFile("say \"hi\".hex", ":00000001FF\n");
    const auto source = std::filesystem::path(QFile::encodeName(path("say \"hi\".asm")).toStdString());
    // Sets the hex file's time 5 s after the source's, so that it counts as fresh and F9 goes on
    // to load it without a compile. Two files written in quick succession might otherwise carry
    // the same time.
    std::filesystem::last_write_time(source.parent_path() / "say \"hi\".hex",
                                     std::filesystem::last_write_time(source) + std::chrono::seconds(5));
    open("say \"hi\".asm");
    prompter.answerMessage(Answer::OK);
    pressF9();
    ASSERT_TRUE(waitFor([this] { return !prompter.records().empty(); }));
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text,
              "The simulator cannot load " + path("say \"hi\".hex") +
                  ": a double quote or a line break in its name would end the simulator's command. Rename the "
                  "file or its folder.");
    EXPECT_EQ(prompter.records()[0].title, "Simulate");
    // Either outcome is accepted: no simulator window at all, or one that is not running.
    EXPECT_FALSE(simulator() && simulator()->isRunning());
    EXPECT_TRUE(readFile("gpsim.pids").isEmpty()) << "gpsim was never started";
}

TEST_F(SimulateTest, AMissingGpsimGetsOneMessageNamingTheDebianPackage)
{
    setSetting("Simulator", "Program", path("no-gpsim-here").toStdString());
    writeFile("loop.asm", EndlessLoop);
    open("loop.asm");
    prompter.answerMessage(Answer::OK);
    pressF9();
    ASSERT_TRUE(waitFor([this] { return !prompter.records().empty(); }));
    // Lets events that are already pending run, so that a second message would be on record before
    // the count is checked.
    QTest::qWait(0);
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text,
              "The simulator " + path("no-gpsim-here") +
                  " was not found. Install the Debian package gpsim (sudo apt install gpsim), or name the simulator "
                  "as Program in the [Simulator] settings.");
    EXPECT_EQ(prompter.records()[0].icon, Icon::Critical);
}

TEST_F(SimulateTest, WhatGpsimSaysOfAFaultIsShownNotTakenForACleanRun)
{
    // A document saved before its hex file runs without a compile; this hex file is no hex file.
    writeFile("bad.asm", EndlessLoop);
    // Written after the source, so F9 takes it as up to date and hands it to gpsim, whose own
    // complaint is then what the test looks for.
    writeFile("bad.hex", "garbage\n");
    open("bad.asm");
    prompter.answerMessage(Answer::OK);
    pressF9();
    // The message and the end of the run may come in either order, so all the conditions are
    // awaited together.
    ASSERT_TRUE(waitFor([this] { return simulator() && !simulator()->isRunning() && !prompter.records().empty(); }));
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, "gpsim: Need a colon as first character in each line");
    EXPECT_EQ(simulator()->statusText(), "gpsim: Need a colon as first character in each line");
    EXPECT_TRUE(waitFor([this] { return gpsimEnded(); }));
}

} // namespace
