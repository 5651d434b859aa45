// GoCompile's Windows steps end to end under Wine: the short names, Runpb.bat in the ANSI code page
// with CR LF line ends, the command interpreter started hidden and its handle polled, the stand-in
// compiler's output read back from temp.dat and scanned; and the same through the console start.
#include "compile/CompileSteps.h"
#include "compile/logic/CompileScript.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/WineFolder.h"

#include <windows.h>

namespace {

using winetest::readFile;

constexpr const char* Banner = "PICBASIC stand-in 0.9, for tests";
// From the upper-cased banner: "PICBASIC" and as many characters as the first comma's position.
constexpr const char* BannerVersion = "PICBASIC STAND-IN 0.9, ";

class CompileStepsTest : public winetest::WineFolder {
protected:
    // A program folder, a source folder and a compiler folder with blanks and letters outside
    // ASCII in their names, as GoCompile meets them in a user's documents.
    void SetUp() override
    {
        WineFolder::SetUp();
        program = makeFolder("Ravelin Program é");
        source = writeFile("My Projects 中\\blink led.pbp", "HIGH PORTB.0\r\n");
        compiler = copyStandin("Stand In Compiler\\PBPW.EXE");
        release = path("release.flag");
    }

    build::CompileValues values(const std::string& options) const
    {
        const auto shortOf = [](const std::string& p) { return build::StripNull(platform::shortPathName(p).value()); };
        return {shortOf(source), shortOf(program), shortOf(compiler), options, "16F84A"};
    }

    std::string script() const { return program + "\\" + build::CompileScriptName; }
    std::string result() const { return program + "\\temp.dat"; }

    std::unique_ptr<platform::StartedProcess> start(platform::StartMode mode) const
    {
        platform::StartResult started =
            platform::systemLauncher().start(build::compileScriptRequest(program, script()), mode);
        EXPECT_TRUE(started.process) << started.error;
        return std::move(started.process);
    }

    std::string program;
    std::string source;
    std::string compiler;
    std::string release;
};

TEST_F(CompileStepsTest, RunpbBatHasItsEightLinesEachEndedByCrLf)
{
    const build::CompileValues v = values("-O2");
    ASSERT_FALSE(build::writeCompileScript(script(), v));

    const std::string bytes = readFile(script()).value();
    const winetest::LineEnds ends = winetest::countLineEnds(bytes);
    EXPECT_EQ(ends.crlf, 8);
    EXPECT_EQ(ends.bareLf, 0);
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    std::string expected;
    for (const std::string& line : build::batchLines(v))
        expected += line + "\r\n";
    EXPECT_EQ(bytes, expected);
}

TEST_F(CompileStepsTest, HiddenStartIsPolledUntilTheCompilerEndsThenTheResultIsRead)
{
    ASSERT_FALSE(build::writeCompileScript(script(), values("-hold:" + release)));
    const auto process = start(platform::StartMode::Hidden);
    ASSERT_TRUE(process);

    // The stand-in waits for the release file: the handle must say "running" without blocking.
    for (int poll = 0; poll < 10; ++poll) {
        EXPECT_FALSE(process->hasEnded()) << "poll " << poll;
        Sleep(30);
    }
    writeFile("release.flag", "");
    ASSERT_TRUE(winetest::waitForEnd(*process));

    const auto outcome = build::readCompileOutcome(result());
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->output.starts_with(std::string(Banner) + "\r\n")) << outcome->output;
    // The compiler opened the source through its short name: "HIGH PORTB.0" and CR LF.
    EXPECT_NE(outcome->output.find(": 14 bytes"), std::string::npos) << outcome->output;
    EXPECT_EQ(outcome->version, BannerVersion);
    EXPECT_FALSE(outcome->error);
}

TEST_F(CompileStepsTest, EndingAHiddenCompileEndsTheCompilerTheBatchStarted)
{
    const std::string after = path("after.txt");
    ASSERT_FALSE(build::writeCompileScript(script(), values("-hold:" + release + " -record:" + after)));
    const auto process = start(platform::StartMode::Hidden);
    ASSERT_TRUE(process);
    Sleep(500); // the command interpreter has started the stand-in by now
    process->end();
    ASSERT_TRUE(winetest::waitForEnd(*process));

    // A compiler still running would see the release, write its record and go on to its result.
    writeFile("release.flag", "");
    Sleep(500);
    EXPECT_FALSE(readFile(after)) << "the compiler outlived its batch";
}

TEST_F(CompileStepsTest, AnErrorLineInTheOutputIsFound)
{
    ASSERT_FALSE(build::writeCompileScript(script(), values("-error")));
    const auto process = start(platform::StartMode::Hidden);
    ASSERT_TRUE(process);
    ASSERT_TRUE(winetest::waitForEnd(*process));

    const auto outcome = build::readCompileOutcome(result());
    ASSERT_TRUE(outcome);
    EXPECT_NE(outcome->output.find("ERROR Line 3"), std::string::npos) << outcome->output;
    EXPECT_EQ(outcome->version, BannerVersion);
    EXPECT_TRUE(outcome->error);
}

TEST_F(CompileStepsTest, ConsoleStartGivesAHandleThatEndsWithTheScript)
{
    ASSERT_FALSE(build::writeCompileScript(script(), values("-hold:" + release)));
    const auto process = start(platform::StartMode::Console);
    ASSERT_TRUE(process);
    EXPECT_FALSE(process->hasEnded());
    writeFile("release.flag", "");
    ASSERT_TRUE(winetest::waitForEnd(*process));

    const auto outcome = build::readCompileOutcome(result());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->version, BannerVersion);
    EXPECT_FALSE(outcome->error);
}

TEST_F(CompileStepsTest, NoResultIsReadBeforeTheCompilerHasWrittenOne)
{
    EXPECT_FALSE(build::readCompileOutcome(result()));
}

TEST_F(CompileStepsTest, ALineTheCodePageCannotHoldIsRefusedNotMangled)
{
    // The options are not shortened: a letter outside the code page stays in the line.
    const auto error = build::writeCompileScript(script(), values("-D名前"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, 5);
    EXPECT_TRUE(error->description.starts_with(
        "Invalid procedure call or argument: line 7 of Runpb.bat cannot be written in the system's code page: "))
        << error->description;
    EXPECT_NE(error->description.find("-D名前"), std::string::npos);
    EXPECT_FALSE(readFile(script()));
}

TEST_F(CompileStepsTest, ALetterTheCodePageHoldsIsWrittenInIt)
{
    ASSERT_FALSE(build::writeCompileScript(script(), values("-Dcafé")));
    const std::string bytes = readFile(script()).value();
    // Windows-1252, Wine's code page for an English locale: "é" is the one byte E9.
    EXPECT_NE(bytes.find("-Dcaf\xE9 "), std::string::npos) << bytes;
}

} // namespace
