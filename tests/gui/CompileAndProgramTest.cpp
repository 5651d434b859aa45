// Compile and Program (F7) as the user reaches it: Debian's gpasm as the compiler and the stand-in
// programmer as the "Other" programmer, which records where it ran and its arguments in the file
// that its template names beside the document. The waits are bounded waits for those programs.
#include "support/AppFixture.h"
#include "support/Commands.h"
#include "support/Processes.h"
#include "support/ProgrammerWindows.h"
#include "support/UserInput.h"

#include "app/MDIMain.h"
#include "compile/CompileRunner.h"
#include "compile/CompilerScreen.h"
#include "compile/frmProgrammer.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "settings/Store.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QTest>

#include <signal.h>
#include <sys/stat.h>

#include <functional>

using namespace components;

namespace {

constexpr int ProgramWait = 20000;

const QString Waiting = QStringLiteral("Compiling Please Wait.....");
const std::string Canceled = "Compiler Output - Auto Close Canceled - Esc to Close";
const QString Refused = QStringLiteral("A compile is already running. Wait for its result before compiling again.");

std::string countdown(int seconds)
{
    return "Compiler Output - Auto Close in: " + std::to_string(seconds) + " Secs - Esc to Cancel";
}

const QByteArray CleanProgram = "\torg 0\nloop\tnop\n\tgoto loop\n\tend\n";
const QByteArray ProgramWithAnError = "\torg 0\n\tgoto nowhere\n\tend\n";

class CompileAndProgramTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(QFileInfo(gpasm()).isExecutable()) << "gpasm is not installed (tools/setup.sh installs gputils)";
        ASSERT_TRUE(QFileInfo(standIn()).isExecutable()) << standIn().toStdString();
        setSetting(settings::Startup, "CompilerPathName", gpasm().toStdString());
        setSetting(settings::Startup, "CompilerCommandLineOptions", "");
        setSetting(settings::Startup, "DefaultDevice", "1"); // PIC16F84
        setSetting(settings::Startup, "ProgrammerType", "3");
        setSetting(settings::Startup, "ProgrammerPathNameOther", standIn().toStdString());
        setSetting(settings::Startup, "ProgrammerCommandLineOptionsOther",
                   "--record {FileNameWinPath}.programmed \"{HexFileWinPath}\"");
    }
    void TearDown() override
    {
        // A gated compiler still waiting is ended by its pid.
        for (const QByteArray& pid : readFile("pids").split('\n'))
            if (running(pid))
                ::kill(pid.trimmed().toInt(), SIGKILL);
        delete outputWindow();
        destroyProgrammerOptions();
        EXPECT_TRUE(prompter.allAnswered());
        AppFixture::TearDown();
    }

    static QString gpasm() { return QStringLiteral("/usr/bin/gpasm"); }
    static QString standIn() { return QStringLiteral(RAVELIN_SOURCE_DIR "/tests/support/standin-programmer.sh"); }

    // A compiler that notes its pid, waits until the file "go" is there, then is gpasm.
    void useGatedCompiler()
    {
        const QByteArray dir = QFile::encodeName(programDir());
        writeFile("gated", "#!/bin/sh\necho $$ >>'" + dir + "/pids'\nwhile [ ! -e '" + dir +
                               "/go' ]; do sleep 0.05; done\nexec " + QFile::encodeName(gpasm()) + " \"$@\"\n");
        ::chmod(QFile::encodeName(path("gated")).constData(), 0755);
        setSetting(settings::Startup, "CompilerPathName", path("gated").toStdString());
    }

    app::MDIMain& open(const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names)
            paths << path(name);
        app::MDIMain& w = startWith(paths);
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // Activates the document's window as a click on it does.
    void activate(const QString& name)
    {
        for (editor::frmEditor* window : main->documents())
            if (window->View().document().pathName() == path(name))
                main->mdiArea().setActiveSubWindow(window);
        ASSERT_EQ(main->activeDocument()->View().document().pathName(), path(name));
    }
    QsciScintilla& editor() { return *main->activeDocument()->View().editor(); }
    // The user comes back to the main window (the output window took the activation) and presses
    // `key` in the document.
    void press(Qt::Key key)
    {
        main->activateWindow();
        QApplication::setActiveWindow(main.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        editor().setFocus();
        QTest::keyClick(&editor(), key);
    }

    bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, ProgramWait); }
    // Until the output window shows a result in place of the waiting text.
    bool waitForResult()
    {
        return waitFor([this] { return outputWindow() && outputWindow()->CompilerOutput().text() != Waiting; });
    }
    // What the stand-in programmer recorded for document `name`: the folder it ran in, then its
    // arguments; empty while it has not run.
    QByteArray programmed(const QString& name) const { return readFile(name + ".programmed"); }
    bool waitUntilProgrammed(const QString& name)
    {
        return waitFor([&] { return !programmed(name).isEmpty(); });
    }
    QByteArray expectedRecord(const QString& name) const
    {
        QString hex = path(name);
        hex = hex.left(hex.lastIndexOf('.')) + ".hex";
        return QFile::encodeName(QFileInfo(standIn()).absolutePath() + "\n--record\n" + path(name) + ".programmed\n" +
                                 hex + "\n");
    }
    std::string caption() const { return outputWindow() ? outputWindow()->windowTitle().toStdString() : std::string(); }
};

TEST_F(CompileAndProgramTest, F7SavesCompilesThenProgramsTheFreshHexFile)
{
    writeFile("blink.asm", CleanProgram);
    open({"blink.asm"});
    editor().setFocus();
    QTest::keyClicks(&editor(), "; blink");
    QTest::keyClick(&editor(), Qt::Key_Return);
    press(Qt::Key_F7);

    ASSERT_TRUE(waitUntilProgrammed("blink.asm"));
    EXPECT_EQ(programmed("blink.asm"), expectedRecord("blink.asm"));
    EXPECT_EQ(readFile("blink.asm"), "; blink\n" + CleanProgram) << "F7 saves first, as F5 does";
    EXPECT_TRUE(QFileInfo(path("blink.hex")).isFile());
    // The output window shows the clean result and counts down as after F5.
    ASSERT_NE(outputWindow(), nullptr);
    EXPECT_NE(outputWindow()->CompilerOutput().text(), Waiting);
    EXPECT_EQ(caption(), countdown(5));
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_TRUE(openProgrammerOptions().empty());
}

TEST_F(CompileAndProgramTest, AMissingProgrammerAfterACleanCompileIsReportedAsF6ReportsIt)
{
    setSetting(settings::Startup, "ProgrammerPathNameOther", path("prog").toStdString());
    writeFile("blink.asm", CleanProgram);
    open({"blink.asm"});
    prompter.answerMessage(Answer::OK);
    press(Qt::Key_F7);
    ASSERT_TRUE(waitFor([this] { return !prompter.records().empty(); }));
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, "Launch Programmer Error! \r\r" + path("prog") + " not found!");
    EXPECT_EQ(prompter.records()[0].icon, Icon::Critical);
    EXPECT_EQ(prompter.records()[0].title, "Tallowby Lite");
    ASSERT_EQ(openProgrammerOptions().size(), 1u);
    EXPECT_FALSE(openProgrammerOptions()[0]->isModal());
}

// Each program below is compiled with F7 and must not be programmed; a clean program compiled with
// F7 last is, so the programmer of an earlier one would have left its record by then.
TEST_F(CompileAndProgramTest, AnErrorOrAHexFileNotWrittenByThisCompileProgramsNothing)
{
    writeFile("bad.asm", ProgramWithAnError);
    writeFile("object.asm", CleanProgram);
    writeFile("object.hex", ":00000001FF\n"); // left from before; "-c" writes an object file instead
    writeFile("good.asm", CleanProgram);
    open({"bad.asm", "object.asm", "good.asm"});
    const struct {
        const char* document;
        const char* options;
        const char* shows;
    } cases[] = {
        {"bad.asm", "", "Error[113]"},
        {"object.asm", "-c", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        setSetting(settings::Startup, "CompilerCommandLineOptions", c.options);
        activate(c.document);
        press(Qt::Key_F7);
        ASSERT_TRUE(waitForResult());
        EXPECT_TRUE(outputWindow()->CompilerOutput().text().contains(c.shows));
        // The output window stays open: no countdown closes it.
        EXPECT_EQ(caption(), Canceled);
        EXPECT_FALSE(outputWindow()->countingDown());
        EXPECT_TRUE(outputWindow()->isVisible());
    }
    setSetting(settings::Startup, "CompilerCommandLineOptions", "");
    activate("good.asm");
    press(Qt::Key_F7);
    ASSERT_TRUE(waitUntilProgrammed("good.asm"));
    EXPECT_EQ(programmed("good.asm"), expectedRecord("good.asm"));
    EXPECT_EQ(programmed("bad.asm"), "");
    EXPECT_EQ(programmed("object.asm"), "");
    EXPECT_TRUE(prompter.records().empty());
}

// The programmer is missing here, so each launch says so at once: the refused keys add no launch.
TEST_F(CompileAndProgramTest, F7OrF5DuringTheCompileIsRefusedAndTheFirstF7LaunchesOnce)
{
    useGatedCompiler();
    setSetting(settings::Startup, "ProgrammerPathNameOther", path("prog").toStdString());
    writeFile("blink.asm", CleanProgram);
    open({"blink.asm"});
    press(Qt::Key_F7);
    ASSERT_TRUE(waitFor([this] { return !readFile("pids").isEmpty(); }));
    for (Qt::Key key : {Qt::Key_F7, Qt::Key_F5}) {
        prompter.answerMessage(Answer::OK);
        press(key);
    }
    ASSERT_EQ(prompter.records().size(), 2u);
    for (const PromptRecord& record : prompter.records()) {
        EXPECT_EQ(record.text, Refused);
        EXPECT_EQ(record.title, "Tallowby Lite");
        EXPECT_EQ(record.buttons, Buttons::OK);
        EXPECT_EQ(record.icon, Icon::Information);
    }
    EXPECT_EQ(outputWindow()->CompilerOutput().text(), Waiting);

    prompter.answerMessage(Answer::OK);
    writeFile("go", "");
    ASSERT_TRUE(waitFor([this] { return prompter.records().size() > 2; }));
    ASSERT_EQ(prompter.records().size(), 3u);
    EXPECT_EQ(prompter.records()[2].text, "Launch Programmer Error! \r\r" + path("prog") + " not found!");
    EXPECT_EQ(readFile("pids").count('\n'), 1) << "one compile ran";
    EXPECT_EQ(openProgrammerOptions().size(), 1u);
}

TEST_F(CompileAndProgramTest, ADocumentClosedDuringItsCompileIsNotProgrammed)
{
    useGatedCompiler();
    writeFile("a.asm", CleanProgram);
    writeFile("b.asm", CleanProgram);
    app::MDIMain& w = open({"a.asm", "b.asm"});
    activate("a.asm");
    press(Qt::Key_F7);
    ASSERT_TRUE(waitFor([this] { return !readFile("pids").isEmpty(); }));
    choose(w, "ID_Close");
    ASSERT_EQ(w.documents().size(), 1);

    writeFile("go", "");
    ASSERT_TRUE(waitForResult());
    EXPECT_TRUE(QFileInfo(path("a.hex")).isFile()) << "the compile itself went on";
    // The document left open compiles and is programmed; the closed one's programmer never ran.
    activate("b.asm");
    press(Qt::Key_F7);
    ASSERT_TRUE(waitUntilProgrammed("b.asm"));
    EXPECT_EQ(programmed("b.asm"), expectedRecord("b.asm"));
    EXPECT_EQ(programmed("a.asm"), "");
    EXPECT_TRUE(prompter.records().empty());
}

// The monitor's ticks driven by the test: the compile that never ends is given up on, and the
// programmer (missing here, so a launch would say so at once) is not started.
TEST_F(CompileAndProgramTest, ACompileGivenUpOnProgramsNothing)
{
    useGatedCompiler();
    setSetting(settings::Startup, "ProgrammerPathNameOther", path("prog").toStdString());
    writeFile("blink.asm", CleanProgram);
    open({"blink.asm"});
    press(Qt::Key_F7);
    ASSERT_TRUE(waitFor([this] { return !readFile("pids").isEmpty(); }));
    const QList<build::CompileRunner*> runners = main->findChildren<build::CompileRunner*>();
    ASSERT_EQ(runners.size(), 1);
    prompter.answerMessage(Answer::OK);
    for (int tick = 0; tick < build::CompileRunner::TimeoutTicks && runners[0]->isWatching(); ++tick)
        runners[0]->CheckFile_Timer();
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, "Compile Timeout...");
    EXPECT_EQ(outputWindow()->CompilerOutput().text(), Waiting);
    EXPECT_TRUE(openProgrammerOptions().empty());
}

TEST_F(CompileAndProgramTest, TheCompileMenuHoldsItAfterCompile)
{
    app::MDIMain& w = start();
    openMenu(w, QStringLiteral("ID_CMenu"));
    EXPECT_EQ(menuTexts(w, QStringLiteral("ID_CMenu")),
              (QStringList{"&Compile", "Compile and &Program", "-", "Compiler &Options"}));
    QAction* entry = menuEntry(w, QStringLiteral("ID_CMenu"), QStringLiteral("Compile and &Program"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_TRUE(
        w.commandBar().toolbarTool(QStringLiteral("Standard"), QStringLiteral("ID_CompileAndProgram")).isNull());
}

} // namespace

// With the programmer's output shown, the compile's output window becomes the programmer's once
// the clean compile has ended: its text is what the programmer said and how it ended.
TEST_F(CompileAndProgramTest, WithTheProgrammersOutputShownTheWindowTurnsToThePrograms)
{
    setSetting(settings::Startup, "ProgrammerShowOutputOther", "1");
    setSetting(settings::Startup, "ProgrammerCommandLineOptionsOther",
               "--say programming --record {FileNameWinPath}.programmed \"{HexFileWinPath}\"");
    writeFile("blink.asm", CleanProgram);
    open({"blink.asm"});
    press(Qt::Key_F7);

    ASSERT_TRUE(waitUntilProgrammed("blink.asm"));
    ASSERT_TRUE(waitFor(
        [this] { return outputWindow() && outputWindow()->CompilerOutput().text().contains("Programmer ended"); }));
    EXPECT_EQ(outputWindow()->CompilerOutput().text(), "programming\nProgrammer ended with exit status 0");
    EXPECT_EQ(caption(), "Programmer Output - Auto Close in: 5 Secs - Esc to Cancel");
    EXPECT_TRUE(prompter.records().empty());
}

// The device chosen while the compile runs is for the next compile: the chip is programmed for the
// device the program was compiled for.
TEST_F(CompileAndProgramTest, ADeviceChosenDuringTheCompileIsNotTheOneProgrammed)
{
    useGatedCompiler();
    setSetting(settings::Startup, "ProgrammerCommandLineOptionsOther",
               "--record {FileNameWinPath}.programmed {DeviceName}");
    writeFile("blink.asm", CleanProgram);
    open({"blink.asm"});
    press(Qt::Key_F7);
    ASSERT_TRUE(waitFor([this] { return !readFile("pids").isEmpty(); }));

    QComboBox& devices = *main->commandBar().comboBox("ID_Device");
    ASSERT_EQ(devices.currentIndex(), 1);
    const QString compiledFor = devices.currentText().mid(3);
    main->activateWindow();
    QTest::mouseMove(&devices); // the pointer comes to the list before it clicks
    QTest::mouseClick(&devices, Qt::LeftButton);
    ASSERT_TRUE(devices.view()->isVisible());
    clickListRow(*devices.view(), 2);
    ASSERT_EQ(devices.currentIndex(), 2);

    writeFile("go", "");
    ASSERT_TRUE(waitUntilProgrammed("blink.asm"));
    EXPECT_EQ(programmed("blink.asm").split('\n').value(3), compiledFor.toUtf8());
}
