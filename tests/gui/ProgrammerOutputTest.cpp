// F6 with "Show programmer output" on: the stand-in programmer's output in the output window as it
// comes, its exit status and what that means, the countdown or its cancelling, and Esc ending it.
#include "support/AppFixture.h"
#include "support/Processes.h"

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include <signal.h>

using build::CompilerScreen;

namespace {

// Bound for the stand-in's few shell commands; nothing is asserted on how long they take.
constexpr int StandInWait = 20000;

const QString Running = QStringLiteral("Programmer Output - Esc to Close");
const QString Canceled = QStringLiteral("Programmer Output - Auto Close Canceled - Esc to Close");

class ProgrammerOutputTest : public AppFixture {
protected:
    void TearDown() override
    {
        for (const QString& file : {QStringLiteral("child.pid")})
            if (const QByteArray pid = readFile(file); running(pid))
                ::kill(pid.trimmed().toInt(), SIGKILL);
        delete outputWindow();
        EXPECT_TRUE(prompter.allAnswered()) << "answers left unused";
        AppFixture::TearDown();
    }

    // The stand-in programmer under `name` in the test folder; its path.
    QString standIn(const QString& name = QStringLiteral("standin-programmer"))
    {
        const QString target = path(name);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(RAVELIN_SOURCE_DIR "/tests/support/standin-programmer.sh"), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return target;
    }

    // A settings file as a user writes it: the "Other" programmer with `options`, its output shown
    // when `show`, and the output window's countdown of 3 seconds.
    void writeSettings(const QString& programmer, const QString& options, bool show = true)
    {
        writeFile(QStringLiteral("settings.ini"),
                  ("[Startup]\nProgrammerType=3\nProgrammerPathNameOther=" + programmer +
                   "\nProgrammerCommandLineOptionsOther=" + options +
                   "\nProgrammerShowOutputOther=" + (show ? "1" : "0") + "\nAutoCloseCW=1\nAutoCloseCWTime=3\n")
                      .toUtf8());
    }

    // The document is opened and F6 pressed in its editor.
    void startAndPressF6()
    {
        writeFile(QStringLiteral("blink.pbp"), "HIGH 0\n");
        start(path(QStringLiteral("blink.pbp")));
        pressF6();
    }
    // The user comes back to the main window (the output window took the activation) and presses
    // the key in the document.
    void pressInDocument(Qt::Key key)
    {
        QApplication::setActiveWindow(main.get());
        QsciScintilla* editor = main->activeDocument()->View().editor();
        editor->setFocus();
        QTest::keyClick(editor, key);
    }
    void pressF6() { pressInDocument(Qt::Key_F6); }
    void pressEscInOutput()
    {
        ASSERT_NE(outputWindow(), nullptr);
        QsciScintilla* output = outputWindow()->CompilerOutput().editor();
        output->setFocus();
        QTest::keyClick(output, Qt::Key_Escape);
    }
    QString shown() const { return outputWindow() ? outputWindow()->CompilerOutput().text() : QString(); }
    // Until the output window shows `text` somewhere.
    bool waitForShown(const QString& text)
    {
        return QTest::qWaitFor([&] { return shown().contains(text); }, StandInWait);
    }
    QString lastLine() const { return shown().split('\n').last(); }
};

// The lines come while the programmer runs; a second F6 starts no second one, F5 waits for it; Esc
// ends it with what it started, and says so; the status it ended with cancels the countdown.
TEST_F(ProgrammerOutputTest, LinesShowWhileItRunsAndEscEndsItWithItsChild)
{
    writeSettings(standIn(),
                  "--say \"first line\" --child \"" + path(QStringLiteral("child.pid")) + "\" --delay 100 --lines 2");
    startAndPressF6();
    ASSERT_TRUE(waitForShown(QStringLiteral("line 1\n")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return running(readFile(QStringLiteral("child.pid"))); }, StandInWait));
    const QByteArray child = readFile(QStringLiteral("child.pid"));
    EXPECT_EQ(shown(), "first line\nline 1\n");
    EXPECT_EQ(outputWindow()->windowTitle(), Running);

    pressF6();
    QApplication::processEvents();
    EXPECT_EQ(shown(), "first line\nline 1\n") << "a second F6 starts no second programmer";
    prompter.answerMessage(components::Answer::OK);
    pressInDocument(Qt::Key_F5);
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, "A programmer is running. Wait for it to end before compiling.");
    EXPECT_EQ(prompter.records()[0].icon, components::Icon::Information);

    pressEscInOutput();
    ASSERT_TRUE(waitForShown(QStringLiteral("Programmer ended")));
    EXPECT_EQ(shown(), "first line\nline 1\nEsc: ending the programmer and what it started\n"
                       "Programmer ended with exit status 137");
    EXPECT_EQ(outputWindow()->windowTitle(), Canceled);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !running(child); }, StandInWait)) << "the child still runs";
    pressEscInOutput();
    EXPECT_TRUE(QTest::qWaitFor([&] { return outputWindow() == nullptr; }, StandInWait));
}

// A clean end counts down and closes the window, though a child it left still holds the pipe;
// standard error is shown with the rest, and standard input is closed.
TEST_F(ProgrammerOutputTest, ACleanEndCountsDownThoughAChildKeepsThePipe)
{
    writeSettings(standIn(), "--say one --err \"on stderr\" --wait-stdin --child \"" +
                                 path(QStringLiteral("child.pid")) + "\" --say done");
    startAndPressF6();
    ASSERT_TRUE(waitForShown(QStringLiteral("Programmer ended")));
    EXPECT_EQ(shown(), "one\non stderr\nstdin: closed\ndone\nProgrammer ended with exit status 0");
    EXPECT_TRUE(running(readFile(QStringLiteral("child.pid")))) << "the child keeps the pipe open";
    CompilerScreen& screen = *outputWindow();
    EXPECT_EQ(screen.windowTitle(), "Programmer Output - Auto Close in: 3 Secs - Esc to Cancel");
    screen.CompileScreenTimer_Timer();
    EXPECT_EQ(screen.windowTitle(), "Programmer Output - Auto Close in: 2 Secs - Esc to Cancel");
    screen.CompileScreenTimer_Timer();
    screen.CompileScreenTimer_Timer();
    EXPECT_EQ(outputWindow(), nullptr);
}

struct EndCase {
    const char* options;
    const char* lastLine;
};

// The exit status with pk2cmd's meaning of it, and what keeps the window open: a non-zero status,
// or a line with ERROR or FAILED in any letter case.
TEST_F(ProgrammerOutputTest, TheEndLineSaysTheStatusAndItsMeaningAndAFailureKeepsTheWindowOpen)
{
    const QString pk2cmd = standIn(QStringLiteral("pk2cmd"));
    for (const EndCase& c : {EndCase{"--status 5", "Programmer ended with exit status 5: voltage error"},
                             EndCase{"--status 7", "Programmer ended with exit status 7: operation failed"},
                             EndCase{"--status 10", "Programmer ended with exit status 10: no programmer found"},
                             EndCase{"--status 34", "Programmer ended with exit status 34: program or verify failed"},
                             EndCase{"--status 3", "Programmer ended with exit status 3"},
                             EndCase{"--say \"Program Memory Verify Failed\"", "Programmer ended with exit status 0"},
                             EndCase{"--err \"eRRor: no target\"", "Programmer ended with exit status 0"}}) {
        SCOPED_TRACE(c.options);
        writeSettings(pk2cmd, QString::fromUtf8(c.options));
        startAndPressF6();
        ASSERT_TRUE(waitForShown(QStringLiteral("Programmer ended")));
        EXPECT_EQ(lastLine(), c.lastLine);
        EXPECT_EQ(outputWindow()->windowTitle(), Canceled);
        EXPECT_FALSE(outputWindow()->countingDown());
        delete outputWindow();
        ASSERT_TRUE(closeMain());
        main.reset();
    }
}

// With the option off F6 starts the programmer with its own window, as before: no output window.
TEST_F(ProgrammerOutputTest, WithTheOptionOffNoOutputWindowOpens)
{
    writeSettings(standIn(), "--say hidden --record \"" + path(QStringLiteral("record")) + "\"", false);
    startAndPressF6();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path(QStringLiteral("record"))); }, StandInWait));
    EXPECT_EQ(outputWindow(), nullptr);
    EXPECT_TRUE(prompter.records().empty());
}

} // namespace
