// GoProgram: which programmer starts, with what words and in which folder, and what a failed
// launch tells the user before it opens Programmer Options.
#include "support/AppFixture.h"
#include "support/FakeDocumentHost.h"
#include "support/Processes.h"
#include "support/ProgrammerWindows.h"

#include "app/MDIMain.h"
#include "compile/ProgrammerLaunch.h"
#include "compile/frmProgrammer.h"
#include "compile/logic/Settings.h"
#include "platform/Process.h"
#include "settings/Store.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using components::Buttons;
using components::Icon;

namespace {

// Checks GoProgram with a scripted host and a launcher that records each request instead of
// starting a process. A test stores the programmer settings and calls go() with a document and a
// device. It then compares the recorded program, argument words and working folder, or has
// expectFailure() check the message and the options dialog. Requests, prompts and dialogs pile up
// over the launches of one test, so loops clear what they look at between cases.
class ScriptedLauncher : public platform::ProcessLauncher {
public:
    struct Started : platform::StartedProcess {
        bool hasEnded() override { return false; }
    };
    platform::StartResult start(const platform::ProcessRequest& request, platform::StartMode mode) override
    {
        // Recorded before the outcome is decided, so a refused start leaves a request behind as
        // well.
        requests.push_back(request);
        modes.push_back(mode);
        platform::StartResult result;
        // Either a process or an error text is set, not both. A failure text stays in force for
        // later starts until it is changed.
        if (failure.empty())
            result.process = std::make_unique<Started>();
        else
            result.error = failure;
        return result;
    }
    std::vector<platform::ProcessRequest> requests;
    std::vector<platform::StartMode> modes;
    std::string failure;
};

// PATH for one test, set back when it ends.
class ProgrammerLaunchTest : public AppFixture {
protected:
    void TearDown() override
    {
        destroyProgrammerOptions();
        // An answer still queued means that a prompt the test expected did not come up.
        EXPECT_TRUE(host.scripted.allAnswered()) << "answers left unused";
        AppFixture::TearDown();
    }

    std::string dir() const { return programDir().toStdString(); }

    // A programmer file at `name` under the test folder.
    std::string programmer(const QString& name)
    {
        // Makes the parent folder first, so that a name such as bin/pk2cmd works in a fresh test
        // folder.
        QDir().mkpath(QFileInfo(path(name)).path());
        writeFile(name, "#!/bin/sh\n");
        return path(name).toStdString();
    }

    void useOther(const std::string& program, const std::string& options)
    {
        // Type 3 is the "Other" programmer, whose path and options are kept under keys ending in
        // Other.
        setSetting(settings::Startup, "ProgrammerType", "3");
        setSetting(settings::Startup, "ProgrammerPathNameOther", program);
        setSetting(settings::Startup, "ProgrammerCommandLineOptionsOther", options);
    }

    void go(const std::string& document, const std::string& device = "16F84")
    {
        build::GoProgram({host, launcher,
                          [this](const std::string& p) {
                              // Keeps the paths in the order asked, so a test can tell which
                              // templates need a short name. The prefix makes a converted path
                              // easy to spot among the arguments.
                              shortNamesAsked.push_back(p);
                              return p == missing ? std::string() : "SHORT:" + p;
                          }},
                         document, device);
    }

    void expectFailure(const QString& text)
    {
        ASSERT_EQ(host.scripted.records().size(), 1u);
        const PromptRecord& r = host.scripted.records()[0];
        EXPECT_EQ(r.kind, PromptRecord::Message);
        EXPECT_EQ(r.text.toStdString(), text.toStdString());
        EXPECT_EQ(r.title, "Tallowby Lite");
        EXPECT_EQ(r.buttons, Buttons::OK);
        EXPECT_EQ(r.icon, Icon::Critical);
        // A caller whose launcher refused the start must clear that request first, or this check
        // fails.
        EXPECT_TRUE(launcher.requests.empty());
        const auto dialogs = openProgrammerOptions();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_FALSE(dialogs[0]->isModal());
        EXPECT_EQ(dialogs[0]->windowTitle(), "Programmer Options");
    }

    FakeDocumentHost host;
    ScriptedLauncher launcher;
    std::vector<std::string> shortNamesAsked;
    std::string missing = "<none>";
};

TEST_F(ProgrammerLaunchTest, StartsTheProgrammerInItsFolderWithTheTemplatesWords)
{
    struct Case {
        std::string options;
        std::vector<std::string> arguments;
    };
    const std::string doc = dir() + "/work/BLINK.BAS";
    const std::string hex = dir() + "/work/BLINK.hex";
    // {devicename} is filled just as {DeviceName} is, so /p{devicename} gives /p16F84. The unknown
    // field {Other} leaves no word behind, a field without its closing brace stays as text, quotes
    // are dropped, and a blank template gives no arguments.
    const Case cases[] = {
        {"{HexFileWinPath} {DeviceName}", {hex, "16F84"}},
        {"/p{devicename} /f{FileNameWinPath} {Other}", {"/p16F84", "/f" + doc}},
        {"  -q  ", {"-q"}},
        {"-d{DeviceName", {"-d{DeviceName"}},
        {"\"{HexFileDosPath}\" {FileNameDosPath}", {"SHORT:" + hex, "SHORT:" + doc}},
        {"", {}},
    };
    const std::string program = programmer("bin/pk2cmd");
    for (const Case& c : cases) {
        useOther(program, c.options);
        // Makes requests[0] the launch of this case.
        launcher.requests.clear();
        go(doc);
        ASSERT_EQ(launcher.requests.size(), 1u) << c.options;
        const platform::ProcessRequest& r = launcher.requests[0];
        EXPECT_EQ(r.program, program);
        EXPECT_EQ(r.arguments, c.arguments) << c.options;
        EXPECT_EQ(r.workingDirectory, dir() + "/bin");
        EXPECT_EQ(launcher.modes[0], platform::StartMode::Normal);
    }
    // This list is not cleared in the loop, so it covers all six launches: only the template with
    // DosPath fields asks for short names, once per field and in template order.
    EXPECT_EQ(shortNamesAsked, (std::vector<std::string>{hex, doc}));
    EXPECT_TRUE(host.scripted.records().empty());
    EXPECT_TRUE(openProgrammerOptions().empty());
}

// {SerialPort} is the serial monitor's port as stored; empty when none was ever chosen.
TEST_F(ProgrammerLaunchTest, SerialPortIsTheMonitorsStoredPort)
{
    const std::string doc = dir() + "/work/BLINK.BAS";
    const std::string program = programmer("bin/picpro");
    useOther(program, "program -p {SerialPort} -t {DeviceNameLower}");
    go(doc);
    ASSERT_EQ(launcher.requests.size(), 1u);
    // With no port stored the field is empty and its word disappears, so -t follows -p directly.
    // {DeviceNameLower} turns 16F84 into 16f84.
    EXPECT_EQ(launcher.requests[0].arguments, (std::vector<std::string>{"program", "-p", "-t", "16f84"}));

    // Stored after the first launch, so the second one must read the settings again to see it.
    setSetting("Serial", "Port", "/dev/ttyUSB3");
    launcher.requests.clear();
    go(doc);
    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(launcher.requests[0].arguments,
              (std::vector<std::string>{"program", "-p", "/dev/ttyUSB3", "-t", "16f84"}));
}

TEST_F(ProgrammerLaunchTest, AProgrammerThatReadsItsDeviceFileStartsInItsOwnFolderWhenNamedBare)
{
    const std::string bin = dir() + "/bin";
    for (const char* name : {"bin/pk2cmd", "bin/pp3", "bin/picpro"})
        programmer(name);
    // The first folder on this path is never created, so the search has to go on to the second.
    const ScopedPath searchPath(QByteArray::fromStdString(dir() + "/empty:" + bin));
    // A bare pk2cmd or pp3 starts in the folder where PATH finds it, while a bare picpro gets no
    // working folder. With a folder in its name, picpro starts there too.
    const struct {
        std::string path;
        std::string workingDirectory;
    } cases[] = {
        {"pk2cmd", bin}, {"pp3", bin}, {"picpro", ""}, {bin + "/picpro", bin}, {bin + "/pk2cmd", bin},
    };
    for (const auto& c : cases) {
        useOther(c.path, "-PPIC{DeviceName} -F\"{HexFileWinPath}\"");
        launcher.requests.clear();
        go(dir() + "/my work/BLINK.pbp", "16F628A");
        ASSERT_EQ(launcher.requests.size(), 1u) << c.path;
        EXPECT_EQ(launcher.requests[0].program, c.path);
        EXPECT_EQ(launcher.requests[0].workingDirectory, c.workingDirectory) << c.path;
        // The quotes begin inside the word: they keep the space of "my work" from splitting it and
        // are then dropped, which leaves -F joined to the path.
        EXPECT_EQ(launcher.requests[0].arguments,
                  (std::vector<std::string>{"-PPIC16F628A", "-F" + dir() + "/my work/BLINK.hex"}));
    }
    EXPECT_TRUE(host.scripted.records().empty());
}

TEST_F(ProgrammerLaunchTest, AFreshInstallationStartsEpicWinBesideTheProgram)
{
    // Nothing is stored, so type 0 and its default path and options apply.
    const std::string program = programmer("EPICWIN.EXE");
    go(dir() + "/BLINK.pbp");
    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(launcher.requests[0].program, program);
    EXPECT_EQ(launcher.requests[0].arguments, (std::vector<std::string>{"-dPIC16F84", dir() + "/BLINK.hex"}));
    // The command line keeps the quotes around the hex path that the argument list has lost.
    EXPECT_EQ(launcher.requests[0].commandLine, program + " -dPIC16F84 \"" + dir() + "/BLINK.hex\"");
}

TEST_F(ProgrammerLaunchTest, ADocumentNameReachesTheProgrammerAsTextOnly)
{
    useOther(programmer("rec"), "\"{FileNameWinPath}\" \"{HexFileWinPath}\"");
    // The name holds spaces, shell characters and a field of its own. Each path must still arrive
    // as one word, with the {DeviceName} inside it not replaced by 16F84.
    const std::string doc = dir() + "/a; touch pwned $(touch pwned) `id` {DeviceName}.pbp";
    go(doc);
    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(launcher.requests[0].arguments,
              (std::vector<std::string>{doc, dir() + "/a; touch pwned $(touch pwned) `id` {DeviceName}.hex"}));
}

TEST_F(ProgrammerLaunchTest, ATypeOutsideTheListLaunchesNothingAndSaysNothing)
{
    // The list has rows 0 to 3, so 4 is the first number past its end. A type that is not a number
    // at all is reported instead, as the next test shows.
    for (const char* type : {"7", "-1", "4"}) {
        setSetting(settings::Startup, "ProgrammerType", type);
        go(dir() + "/BLINK.pbp");
    }
    EXPECT_TRUE(launcher.requests.empty());
    EXPECT_TRUE(host.scripted.records().empty());
    EXPECT_TRUE(openProgrammerOptions().empty());
}

TEST_F(ProgrammerLaunchTest, AFailedLaunchSaysWhyAndOpensProgrammerOptionsWithoutModality)
{
    const QString cr = QStringLiteral("\r\r");
    struct Case {
        std::function<void()> arrange;
        QString message;
    };
    const QString stored = programDir() + "/bin/missing.exe";
    // The first case creates the bin folder without the program in it and gets "not found!", while
    // a path whose folder does not exist gets the system's message. The refused start comes last
    // because launcher.failure stays set after it.
    const Case cases[] = {
        {[&] { programmer("bin/other"), useOther(stored.toStdString(), "{HexFileWinPath}"); },
         "Launch Programmer Error! " + cr + stored + " not found!"},
        {[&] { setSetting(settings::Startup, "ProgrammerType", "2"); },
         "Launch Programmer Error! " + cr + "C:\\Program Files\\MPLAB\\MPLAB.EXE not found!"},
        {[&] { useOther(dir() + "/nowhere/prog.exe", ""); }, "Error! " + cr + "No such file or directory"},
        {[&] { setSetting(settings::Startup, "ProgrammerType", "abc"); }, "Error! " + cr + "Type mismatch"},
        {[&] { useOther(programmer("bin/prog"), "x"), launcher.failure = "Permission denied"; },
         "Error! " + cr + "Permission denied"},
    };
    for (const Case& c : cases) {
        c.arrange();
        host.scripted.answerMessage(components::Answer::OK);
        go(dir() + "/BLINK.pbp");
        // Only the refused start gets as far as the launcher. Its request is counted and removed
        // here because expectFailure() wants none.
        if (!launcher.failure.empty()) {
            ASSERT_EQ(launcher.requests.size(), 1u);
            launcher.requests.clear();
        }
        expectFailure(c.message);
        // Removes the dialog so that the next case has to open its own.
        for (build::frmProgrammer* d : openProgrammerOptions())
            delete d;
        host.scripted.clear();
    }
}

TEST_F(ProgrammerLaunchTest, TheOptionsOpenedByAFailureCorrectTheSettingsForTheNextLaunch)
{
    useOther(dir() + "/nowhere/prog", "{DeviceName}");
    host.scripted.answerMessage(components::Answer::OK);
    go(dir() + "/BLINK.pbp");
    const auto dialogs = openProgrammerOptions();
    ASSERT_EQ(dialogs.size(), 1u);
    build::frmProgrammer& d = *dialogs[0];
    EXPECT_EQ(d.Programmer->currentIndex(), 3);
    EXPECT_EQ(d.ProgrammerPath->text().toStdString(), dir() + "/nowhere/prog");
    const std::string program = programmer("bin/prog");
    // Selects the old path so that the typed one replaces it.
    d.ProgrammerPath->selectAll();
    QTest::keyClicks(d.ProgrammerPath, QString::fromStdString(program));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    // OK closes the dialog, so events are handled before the open dialogs are counted again, and
    // `d` is not used past this point.
    QApplication::processEvents();
    EXPECT_TRUE(openProgrammerOptions().empty());

    go(dir() + "/BLINK.pbp");
    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(launcher.requests[0].program, program);
    // The options were left alone in the dialog, so the stored {DeviceName} template still gives
    // the one word.
    EXPECT_EQ(launcher.requests[0].arguments, (std::vector<std::string>{"16F84"}));
}

} // namespace
