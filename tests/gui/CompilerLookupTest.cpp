// A compiler named without a folder is looked up on PATH, as the programmer is; a name found
// nowhere is still refused with the invalid-path message and Compiler Options.
#include "support/AppFixture.h"
#include "support/FakeDocumentHost.h"

#include "app/MDIMain.h"
#include "compile/CompileRunner.h"
#include "compile/CompilerScreen.h"
#include "compile/GoCompile.h"
#include "compile/logic/CompileScript.h"
#include "platform/Process.h"
#include "settings/Store.h"

#include <QDir>
#include <QFile>

using build::CompilerScreen;
using components::Answer;
using components::Icon;

namespace {

// Takes the place of the real launcher: requests are kept for the test to read and no process
// starts, so the tests need no working compiler.
class RecordingLauncher : public platform::ProcessLauncher {
public:
    // Reports itself as still running however often it is asked, so a compile begun here does not
    // end by itself during the test.
    struct Running : platform::StartedProcess {
        bool hasEnded() override { return false; }
    };
    platform::StartResult start(const platform::ProcessRequest& request, platform::StartMode) override
    {
        requests.push_back(request);
        platform::StartResult result;
        result.process = std::make_unique<Running>();
        return result;
    }
    std::vector<platform::ProcessRequest> requests;
};

class CompilerLookupTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // PATH belongs to the whole test process, so its old value is kept here and put back in
        // TearDown.
        m_path = qgetenv("PATH");
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("tools"))));
        writeFile(QStringLiteral("tools/mycc"), "#!/bin/sh\n");
        writeFile(QStringLiteral("blink.asm"), " end\n");
        // An empty entry and a folder without the compiler come first.
        qputenv("PATH", QByteArray("::") + path(QStringLiteral("nothing here")).toUtf8() + ':' +
                            path(QStringLiteral("tools")).toUtf8() + ':' + m_path);
        host.deviceName = "16F84";
        runner = &build::compileRunnerFor(owner, host, launcher, [] {});
    }
    void TearDown() override
    {
        qputenv("PATH", m_path);
        // Deleting a null pointer does nothing, so a test that opened no compiler screen can pass
        // through here as well.
        delete host.session.screen.data();
        EXPECT_TRUE(host.scripted.allAnswered());
        AppFixture::TearDown();
    }

    void compile() { build::GoCompile(host, path(QStringLiteral("blink.asm")).toStdString(), *runner); }

    FakeDocumentHost host;
    RecordingLauncher launcher;
    QObject owner;
    build::CompileRunner* runner = nullptr;

private:
    QByteArray m_path;
};

TEST_F(CompilerLookupTest, ABareCompilerNameIsFoundOnPath)
{
    setSetting(settings::Startup, "CompilerPathName", "mycc");
    compile();
    EXPECT_TRUE(host.scripted.records().empty());
    EXPECT_EQ(host.compilerOptionsShown, 0);
    ASSERT_EQ(launcher.requests.size(), 1u);
    const std::string dir = programDir().toStdString();
    const std::string script = readFile(QStringLiteral("runpb.sh")).toStdString();
    // The script must hold the resolved path and not the bare name: mycc becomes tools/mycc under
    // the program folder, although the empty entries and the folder without it stand earlier in
    // PATH. The device 16F84 from SetUp turns into -p16F84, and the single quotes keep a path with
    // blanks in one piece.
    const std::string compilerLine = "'" + dir + "/tools/mycc' '-p16F84' '" + dir + "/blink.asm' >";
    // The leading newline ties the match to the start of a line.
    EXPECT_NE(script.find("\n" + compilerLine), std::string::npos) << script;
    ASSERT_NE(host.session.screen.data(), nullptr);
}

TEST_F(CompilerLookupTest, ABareNameFoundNowhereIsRefusedAsBefore)
{
    setSetting(settings::Startup, "CompilerPathName", "nocc");
    // The answer must be queued before compile(), which shows the message and takes its answer in
    // the same call.
    host.scripted.answerMessage(Answer::OK);
    compile();
    ASSERT_EQ(host.scripted.records().size(), 1u);
    EXPECT_EQ(host.scripted.records()[0].text,
              QStringLiteral("Error! Invalid Path or File Name: nocc\rIf problem persists contact Vennick Systems at "
                             "+1 800 555 0199"));
    EXPECT_EQ(host.scripted.records()[0].title, QStringLiteral("Tallowby Lite"));
    EXPECT_EQ(host.scripted.records()[0].icon, Icon::Critical);
    EXPECT_EQ(host.compilerOptionsShown, 1);
    // The refusal comes before any work: nothing is launched, and no runpb.sh is left behind.
    EXPECT_TRUE(launcher.requests.empty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("runpb.sh"))));
}

} // namespace
