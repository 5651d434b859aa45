// Windows compilers and programmers on Linux: F5 and F6 run them through Wine, and without Wine the
// user is told which package to install and nothing starts. The runs under real Wine need the
// cross-built stand-in program (RAVELIN_STANDIN names it; tools/wine-tests.sh sets it together
// with a temporary WINEPREFIX) and are skipped without it.
#include "support/ProgrammerWindows.h"
#include "support/WineFixture.h"

#include "app/MDIMain.h"
#include "compile/CompileSteps.h"
#include "compile/CompilerScreen.h"
#include "compile/WineRun.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "settings/Store.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using build::CompilerScreen;
using components::Icon;

namespace {

// Sets an environment variable for one test and puts the old value back after it.
class ScopedEnvironment {
public:
    // Takes an empty optional to mean that the variable shall be unset for the test, which is
    // different from setting it to an empty value.
    ScopedEnvironment(const char* name, const std::optional<QByteArray>& value) : m_name(name)
    {
        // The old value must be read before it is overwritten. A variable that was not set leaves
        // m_old empty, and the destructor then removes it again instead of leaving it behind as an
        // empty one.
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Runs on every way out of the scope, also when a failed ASSERT returns early from the test.
    ~ScopedEnvironment()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }
    // A copy would put the old value back a second time, perhaps after another object had changed
    // the variable.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Just the pointer is kept, so the name has to outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// Builds the whole message, so that the tests compare it to the letter, with the program that was
// to run and the Wine name that was looked for.
QString wineMissing(const QString& program, const QString& wine)
{
    return "Wine is needed to run " + program + ", but " + wine +
           " was not found.\r\rInstall the Debian package \"wine\" (sudo apt install wine) and try again.";
}

class WineRouteTest : public WineFixture {
protected:
    void SetUp() override
    {
        // The fixture has to be set up first, since the setting is written through it.
        WineFixture::SetUp();
        setSetting(settings::Startup, "DefaultDevice", "1");
    }

    // The main window with the document open and active, its editor focused.
    QsciScintilla& openDocument()
    {
        start(QString::fromStdString(document()));
        QApplication::setActiveWindow(main.get());
        // EXPECT, because a failing ASSERT would return without the reference this function owes
        // its caller.
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QsciScintilla& text = *main->activeDocument()->View().editor();
        text.setFocus();
        return text;
    }

    // A Windows program in the test folder: a copy of the stand-in when there is one, else any bytes.
    QString windowsProgram(const QString& name)
    {
        const QByteArray standin = qgetenv("RAVELIN_STANDIN");
        QFile file(QString::fromLocal8Bit(standin));
        const QByteArray bytes = !standin.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : "MZ";
        // The class name is needed: this function hides the fixture's one of the same name, and
        // the plain name would find this one.
        return QString::fromStdString(WineFixture::windowsProgram(name, bytes));
    }

    // Whether the stand-in is there to run; when it is, Wine and its prefix must be there too.
    bool standinGiven() const
    {
        if (qgetenv("RAVELIN_STANDIN").isEmpty())
            return false;
        EXPECT_FALSE(qgetenv("WINEPREFIX").isEmpty()) << "a temporary prefix of the test's own";
        EXPECT_TRUE(build::findWine()) << "Wine is not installed";
        return !qgetenv("WINEPREFIX").isEmpty() && build::findWine();
    }
};

// One way of not finding Wine: what the variable and the setting hold, and the name that the
// message must then show.
struct NoWineCase {
    const char* name;
    const char* wineVariable; // RAVELIN_WINE; nullptr: unset
    const char* wineSetting;  // WineProgram; nullptr: absent
    const char* shownWine;    // the Wine program the message names; nullptr: the variable's path
};

// The rows without a setting come first, because the loop does not take WineProgram out again once
// a row has written it. The last row gives both, and the message must name the variable's path.
const NoWineCase noWineCases[] = {
    {"no wine on PATH", nullptr, nullptr, "wine"},
    {"RAVELIN_WINE names a missing file", "/nowhere/wine", nullptr, "/nowhere/wine"},
    {"the setting names a missing file", nullptr, "/nowhere/wine64", "/nowhere/wine64"},
    {"RAVELIN_WINE comes before the setting", "/nowhere/wine", "wine", "/nowhere/wine"},
};

TEST_F(WineRouteTest, WithoutWineF5SaysWhichPackageToInstallAndStartsNothing)
{
    QTemporaryDir emptyFolder;
    for (const NoWineCase& c : noWineCases) {
        SCOPED_TRACE(c.name);
        // An empty folder as the whole search path hides a Wine installed on the machine. The two
        // guards live for one turn of the loop, so each row starts from the real environment.
        const ScopedEnvironment searchPath("PATH", emptyFolder.path().toLocal8Bit());
        const ScopedEnvironment wine("RAVELIN_WINE",
                                     c.wineVariable ? std::optional<QByteArray>(c.wineVariable) : std::nullopt);
        if (c.wineSetting)
            setSetting(settings::Startup, "WineProgram", c.wineSetting);
        const QString compiler = windowsProgram(QStringLiteral("PicBasic Pro/PBPW.EXE"));
        setSetting(settings::Startup, "CompilerPathName", compiler.toStdString());
        QsciScintilla& text = openDocument();
        // The prompter is shared by all rows; without clearing it the count of one record would
        // hold for the first row only.
        prompter.clear();
        // The answer has to be waiting before F5 is pressed, as the message comes up while the key
        // is being handled.
        prompter.answerMessage(components::Answer::OK);
        QTest::keyClick(&text, Qt::Key_F5);
        QApplication::processEvents();

        // Stops the test before the index below is used on an empty list.
        ASSERT_EQ(prompter.records().size(), 1u);
        EXPECT_EQ(prompter.records()[0].text, wineMissing(compiler, QString::fromLatin1(c.shownWine)));
        EXPECT_EQ(prompter.records()[0].icon, Icon::Critical);
        EXPECT_EQ(prompter.records()[0].title, "Tallowby Lite");
        EXPECT_EQ(outputWindow(), nullptr) << "no output window";
        // The refusal must come before any script is written, be it the batch file or the shell
        // script.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("Runpb.bat"))));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("runpb.sh"))));
        EXPECT_TRUE(closeMain());
        main.reset();
    }
}

TEST_F(WineRouteTest, WithoutWineF6SaysWhichPackageToInstallAndOpensNoDialog)
{
    QTemporaryDir emptyFolder;
    // As with F5, the search path must lead nowhere, and the variable is unset so that the plain
    // name "wine" is the one looked for.
    const ScopedEnvironment searchPath("PATH", emptyFolder.path().toLocal8Bit());
    const ScopedEnvironment wine("RAVELIN_WINE", std::nullopt);
    const QString programmer = windowsProgram(QStringLiteral("EPICWIN.EXE"));
    setSetting(settings::Startup, "ProgrammerType", "3");
    setSetting(settings::Startup, "ProgrammerPathNameOther", programmer.toStdString());
    QsciScintilla& text = openDocument();
    prompter.answerMessage(components::Answer::OK);
    QTest::keyClick(&text, Qt::Key_F6);
    QApplication::processEvents();

    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, wineMissing(programmer, QStringLiteral("wine")));
    // The message stands in place of the programmer's options dialog and is not followed by it.
    EXPECT_TRUE(openProgrammerOptions().empty());
}

// A document closed while Wine is still asked for its names: the compile goes on, and the output
// window says how it ended. The stand-in Wine answers winepath once "go" is there and runs nothing else.
TEST_F(WineRouteTest, ACompileWhoseDocumentClosesWhileWineNamesItGoesOn)
{
    // The script finds its own folder from $0 and waits there for the file "go". "shift 2" drops
    // the word winepath and its option; each path left is printed with "Z:" in front and its
    // slashes turned, so /tmp/a becomes Z:\tmp\a. A call for anything but winepath ends with
    // status 1.
    writeFile(QStringLiteral("wine"), "#!/bin/sh\n"
                                      "d=$(dirname \"$0\")\n"
                                      "[ \"$1\" = winepath ] || exit 1\n"
                                      "while [ ! -e \"$d/go\" ]; do sleep 0.05; done\n"
                                      "shift 2\n"
                                      "for p in \"$@\"; do printf 'Z:%s\\n' \"$p\" | tr / '\\\\'; done\n");
    // The script was written as a plain file and cannot be started without the execute permission.
    QFile::setPermissions(path(QStringLiteral("wine")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const ScopedEnvironment wine("RAVELIN_WINE", QFile::encodeName(path(QStringLiteral("wine"))));
    const QString compiler = windowsProgram(QStringLiteral("PicBasic Pro/PBPW.EXE"));
    setSetting(settings::Startup, "CompilerPathName", compiler.toStdString());
    QsciScintilla& text = openDocument();
    QTest::keyClick(&text, Qt::Key_F5);
    // The script cannot answer before "go" exists, so the output window is sure to be seen in its
    // waiting state.
    ASSERT_NE(outputWindow(), nullptr);
    EXPECT_EQ(outputWindow()->CompilerOutput().text(),
              "Compiling Please Wait.....\nAsking Wine for the Windows names of the files (winepath -w)...");

    // Closing comes before "go" is written, which fixes the order: the document is gone by the
    // time the names arrive.
    main->activeDocument()->close();
    QApplication::processEvents();
    ASSERT_TRUE(main->documents().empty());
    writeFile(QStringLiteral("go"), "");
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            // The window is asked for anew at each poll, and the wait ends when its text no longer
            // starts with the waiting line.
            return outputWindow() && !outputWindow()->CompilerOutput().text().startsWith("Compiling Please Wait.....");
        },
        30000));
    EXPECT_EQ(outputWindow()->CompilerOutput().text(), "ERROR: " + compiler + " left no output in " +
                                                           path(QStringLiteral("temp.dat")) +
                                                           "; the compile script ended with exit status 1\n");
    // The batch file needs the Windows names, so finding it shows that the compile went on after
    // the document had closed.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Runpb.bat"))));
    EXPECT_TRUE(prompter.records().empty());
}

TEST(WineScript, AWindowsNameTakesWineUnlessLinuxRunsTheFileItself)
{
    QTemporaryDir folder;
    // The ending is matched without regard to case, and the first bytes can overrule it: "#!" and
    // the ELF mark mean that Linux runs the file itself. An ending such as .BIN does not take Wine
    // even when the file starts with "MZ".
    const struct {
        const char* name;
        QByteArray start; // empty: no file
        bool wine;
    } cases[] = {
        {"PBPW.EXE", "MZ\x90\0", true},
        {"build.Bat", "@ECHO OFF\r\n", true},
        {"tiny.com", "\xb4\x09", true},
        {"empty.exe", "", true},
        {"script.EXE", "#!/bin/sh\n", false},
        {"elf.exe",
         "\x7f"
         "ELF\2",
         false},
        {"PBPW.BIN", "MZ\x90\0", false},
        {"missing.exe", QByteArray(), false},
    };
    for (const auto& c : cases) {
        const QString file = folder.filePath(QString::fromLatin1(c.name));
        // Null and empty differ here. The "" of empty.exe creates a file without bytes, which
        // still takes Wine, while the null array of missing.exe creates no file.
        if (!c.start.isNull()) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            // The file is closed at the end of this block, so its bytes are on disk before
            // runsThroughWine looks at them.
            out.write(c.start);
        }
        EXPECT_EQ(build::runsThroughWine(file.toStdString()), c.wine) << c.name;
    }
}

TEST(WineScript, TheBatchForWineIsRefusedForALetterOutsideAscii)
{
    // In order: the source, the program's folder, the compiler, its options and the device. The
    // options hold an e with an acute accent as two UTF-8 bytes, the one letter here outside
    // ASCII.
    const build::CompileValues values{"Z:\\SRC\\BLINK.PBP", "Z:\\IDE", "Z:\\PBP\\PBPW.EXE", "-o\xc3\xa9", "16F84"};
    const build::ScriptBytes script = build::compileScriptBytes(values, build::ScriptForm::Wine);
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->number, 5);
    EXPECT_EQ(script.error->description,
              "Invalid procedure call or argument: line 7 of Runpb.bat cannot be written in the system's code page: "
              "Z:\\PBP\\PBPW.EXE -o\xc3\xa9 -p16F84 Z:\\SRC\\BLINK.PBP>Z:\\IDE\\temp.dat");
}

TEST_F(WineRouteTest, F5RunsTheWindowsCompilerThroughWineAndShowsItsOutput)
{
    if (!standinGiven())
        GTEST_SKIP() << "tools/wine-tests.sh runs this with the stand-in under Wine";
    const QString compiler = windowsProgram(QStringLiteral("PicBasic Pro/PBPW.EXE"));
    setSetting(settings::Startup, "CompilerPathName", compiler.toStdString());
    // Both options must arrive unchanged and in this order in the compiler line of the batch file
    // checked below.
    setSetting(settings::Startup, "CompilerCommandLineOptions", "-error -hex");
    QsciScintilla& text = openDocument();
    QTest::keyClick(&text, Qt::Key_F5);

    // The output window leaves its waiting text (and winepath's progress under it) when the result
    // has been read back.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return outputWindow() && !outputWindow()->CompilerOutput().text().startsWith("Compiling Please Wait.....");
        },
        30000));
    const QString output = outputWindow()->CompilerOutput().text();
    EXPECT_TRUE(output.contains("PICBASIC stand-in 0.9, for tests")) << output.toStdString();
    EXPECT_TRUE(output.contains("ERROR Line 3: stand-in failure on request")) << output.toStdString();
    EXPECT_EQ(outputWindow()->windowTitle(), "Compiler Output - Auto Close Canceled - Esc to Close");
    // The compiler was given a short name without blanks, yet its result lies beside the source
    // under the long name.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("my src/blink prog.hex"))));
    EXPECT_TRUE(prompter.records().empty());

    // The eight lines of the Windows batch file, with Wine's short names: no blank in any path.
    const QStringList lines = QString::fromLatin1(readFile(QStringLiteral("Runpb.bat"))).split("\r\n");
    // The text ends in CR LF, so splitting it leaves an empty ninth element behind the eight
    // lines.
    ASSERT_EQ(lines.size(), 9) << "eight lines, each ended by CR LF";
    // As a regular expression this is "Z:", a backslash and then one or more characters that are
    // not blanks, so a long name such as "my src" cannot match.
    const QString name = QStringLiteral("Z:\\\\[^ ]+");
    // Every pattern is anchored at both ends. The "~" asks for a short name where a folder or file
    // has a blank in its long one. The drive line comes before CD because CD alone does not change
    // the drive.
    const QRegularExpression expected[] = {
        QRegularExpression("^@ECHO OFF$"),
        QRegularExpression("^DEL " + name + "\\\\temp\\.dat$"),
        QRegularExpression("^Z:$"),
        QRegularExpression("^CD\\\\[^ ]+~[^ ]+$"),
        QRegularExpression("^PATH=" + name + "~[^ \\\\]+;%path%$"),
        QRegularExpression("^ECHO Compiling\\.\\.\\.\\. Please Wait\\.$"),
        QRegularExpression("^" + name + "\\\\PBPW\\.EXE -error -hex -p16F84 " + name + "~[^ ]+\\.PBP>" + name +
                           "\\\\temp\\.dat$"),
        QRegularExpression("^TYPE " + name + "\\\\temp\\.dat$"),
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(expected[i].match(lines[i]).hasMatch()) << "line " << i + 1 << ": " << lines[i].toStdString();
}

TEST_F(WineRouteTest, F6StartsTheWindowsProgrammerThroughWineWithWindowsPaths)
{
    if (!standinGiven())
        GTEST_SKIP() << "tools/wine-tests.sh runs this with the stand-in under Wine";
    const QString programmer = windowsProgram(QStringLiteral("EPICWIN.EXE"));
    setSetting(settings::Startup, "ProgrammerType", "3");
    setSetting(settings::Startup, "ProgrammerPathNameOther", programmer.toStdString());
    // The quotes keep the long name, which has blanks, together as one word. The last placeholder
    // gives the short name and needs none.
    setSetting(settings::Startup, "ProgrammerCommandLineOptionsOther",
               "\"-record:{FileNameWinPath}.txt\" -p{DeviceName} {FileNameDosPath}");
    QsciScintilla& text = openDocument();
    QTest::keyClick(&text, Qt::Key_F6);

    const QString record = path(QStringLiteral("my src/blink prog.pbp.txt"));
    // The record exists before anything is in it, so its size is checked as well.
    ASSERT_TRUE(QTest::qWaitFor([&record] { return QFile::exists(record) && QFileInfo(record).size() > 0; }, 30000));
    QTest::qWait(200);
    const QString commandLine = QString::fromUtf8(readFile(QStringLiteral("my src/blink prog.pbp.txt")));
    // Wine's drive Z: stands for the root folder, so the expected name is the Linux path with "Z:"
    // in front and its slashes turned: /tmp/a becomes Z:\tmp\a.
    const QString windowsDocument =
        QString("Z:" + path(QStringLiteral("my src/blink prog.pbp"))).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The comparison stops at "Z:\" because the short name after it is made up by Wine and not
    // known here.
    EXPECT_TRUE(commandLine.contains("\"-record:" + windowsDocument + ".txt\" -p16F84 Z:\\"))
        << commandLine.toStdString();
    // A long name in the last place would end in exactly these characters, so this tells the two
    // forms apart.
    EXPECT_FALSE(commandLine.endsWith("blink prog.pbp")) << "the last word is the short name";
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_TRUE(openProgrammerOptions().empty());
}

} // namespace
