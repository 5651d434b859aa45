/*
 * Checks the scripts that run the compiler: a batch file for Windows and a shell script for POSIX
 * systems, both built from the same values. Most tests compare text, down to blanks and line ends.
 * The last one hands a generated script to a real shell, because only that proves the quoting. The
 * run name given to the shell script comes back in its end marker, which is how a result is
 * matched to its run.
 */
#include "compile/logic/CompileScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using build::CompileValues;

namespace {

CompileValues projectValues()
{
    return {"C:\\PROJEC~1\\TEST.BAS", "C:\\IDE", "C:\\PBP\\PBPW.EXE", "-ampasm -oq", "16F84"};
}

} // namespace

// The drive needs a line of its own, since CD alone does not change the drive in cmd.exe. The
// compiler's folder goes in front of the old search path, and its output goes to temp.dat, which
// is deleted first so that old output cannot be shown.
TEST(CompileScript, BatchHoldsTheEightLinesForAProjectFolder)
{
    const std::vector<std::string> expected{
        "@ECHO OFF",
        "DEL C:\\IDE\\temp.dat",
        "C:",
        "CD\\PROJEC~1",
        "PATH=C:\\PBP;%path%",
        "ECHO Compiling.... Please Wait.",
        "C:\\PBP\\PBPW.EXE -ampasm -oq -p16F84 C:\\PROJEC~1\\TEST.BAS>C:\\IDE\\temp.dat",
        "TYPE C:\\IDE\\temp.dat",
    };
    EXPECT_EQ(build::batchLines(projectValues()), expected);
}

TEST(CompileScript, BatchLinesForEdgeCases)
{
    struct Case {
        const char* what;
        CompileValues values;
        std::size_t line; // 1-based
        std::string text;
    };
    // The options stand between two fixed blanks, so empty options leave both. A source in the
    // root has no folder to name, which leaves "CD" alone, and a compiler without a folder leaves
    // an empty first entry in PATH.
    const Case cases[] = {
        {"root of D: gives the drive", {"D:\\TEST.BAS", "C:\\IDE", "C:\\PBP\\PBPW.EXE", "", "16F84"}, 3, "D:"},
        {"root of D: gives CD alone", {"D:\\TEST.BAS", "C:\\IDE", "C:\\PBP\\PBPW.EXE", "", "16F84"}, 4, "CD"},
        {"empty options keep two blanks",
         {"D:\\TEST.BAS", "C:\\IDE", "C:\\PBP\\PBPW.EXE", "", "16F84"},
         7,
         "C:\\PBP\\PBPW.EXE  -p16F84 D:\\TEST.BAS>C:\\IDE\\temp.dat"},
        {"blanks around the compiler and options are trimmed",
         {"C:\\A\\B\\T.BAS", "C:\\IDE", "  C:\\PBP\\PBPW.EXE ", "  -oq  ", "12F675"},
         7,
         "C:\\PBP\\PBPW.EXE -oq -p12F675 C:\\A\\B\\T.BAS>C:\\IDE\\temp.dat"},
        {"a deeper folder keeps its path", {"C:\\A\\B\\T.BAS", "C:\\IDE", "C:\\PBP\\PBPW.EXE", "", "X"}, 4, "CD\\A\\B"},
        {"a compiler without a folder", {"C:\\T.BAS", "C:\\IDE", "PBPW.EXE", "", "X"}, 5, "PATH=;%path%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(build::batchLines(c.values).at(c.line - 1), c.text) << c.what;
}

TEST(CompileScript, BatchFileEndsEveryLineWithCarriageReturnAndLineFeed)
{
    const std::string text = build::renderBatch(projectValues());
    EXPECT_EQ(text.substr(0, 11), "@ECHO OFF\r\n");
    // The last line has 20 characters and its line end 2, hence 22.
    EXPECT_EQ(text.substr(text.size() - 22), "TYPE C:\\IDE\\temp.dat\r\n");
    std::size_t crlf = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        crlf += text[i] == '\r' && text[i + 1] == '\n';
    EXPECT_EQ(crlf, 8u);
    // Eight pairs and eight line feeds in total mean that no line feed stands without its carriage
    // return.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
}

TEST(CompileScript, StripNullCutsAtTheFirstNul)
{
    // The length 11 counts 6 characters, the NUL and "junk". Without it the string would already
    // end at the NUL and there would be nothing to cut.
    EXPECT_EQ(build::StripNull(std::string("C:\\IDE\0junk", 11)), "C:\\IDE");
    EXPECT_EQ(build::StripNull("C:\\IDE"), "C:\\IDE");
    EXPECT_EQ(build::StripNull(std::string("\0", 1)), "");
}

// Blanks and tabs both separate words, and runs of them give no empty words.
TEST(CompileScript, OptionsBecomeWords)
{
    EXPECT_EQ(build::optionWords("  -ampasm\t -oq "), (std::vector<std::string>{"-ampasm", "-oq"}));
    EXPECT_TRUE(build::optionWords("   ").empty());
}

TEST(CompileScript, PosixScriptDoesTheBatchStepsWithEveryNameQuoted)
{
    const CompileValues v{"/home/u/my src/a.asm", "/opt/ide", "/usr/bin/gpasm", "-w 1", "16F84"};
    // The marker is written to a ".part" file and then renamed, so a reader finds either no marker
    // or a whole one. A failed cd ends the run with status 1 before the compiler starts. A
    // non-zero status adds an "ERROR" line, so the output shows a failure even when the compiler
    // printed nothing.
    EXPECT_EQ(build::renderPosixScript(v, "run-7"),
              "#!/bin/sh\n"
              "rm -f '/opt/ide/temp.dat' '/opt/ide/temp.end'\n"
              "ended() { printf '%s %s\\n' 'run-7' \"$1\" >'/opt/ide/temp.end.part' && "
              "mv -f '/opt/ide/temp.end.part' '/opt/ide/temp.end'; exit \"$1\"; }\n"
              "cd '/home/u/my src' || ended 1\n"
              "PATH='/usr/bin':\"$PATH\"\n"
              "export PATH\n"
              "echo 'Compiling.... Please Wait.'\n"
              "'/usr/bin/gpasm' '-w' '1' '-p16F84' '/home/u/my src/a.asm' >'/opt/ide/temp.dat' 2>&1\n"
              "status=$?\n"
              "[ \"$status\" -eq 0 ] || echo \"ERROR: the compiler ended with exit status $status\" "
              ">>'/opt/ide/temp.dat'\n"
              "cat '/opt/ide/temp.dat'\n"
              "ended \"$status\"\n");
}

// The name must match in full and be followed by a blank and digits only, so "run-77" is not taken
// for "run-7" and "1x" is no status. The line end may be missing.
TEST(CompileScript, EndMarkerGivesTheStatusOfItsOwnRunOnly)
{
    const struct {
        const char* text;
        std::optional<int> status;
    } cases[] = {
        {"run-7 0\n", 0},
        {"run-7 126\n", 126},
        {"run-7 3", 3},
        {"run-8 0\n", std::nullopt},
        {"run-7 \n", std::nullopt},
        {"run-7", std::nullopt},
        {"", std::nullopt},
        {"run-7 1x\n", std::nullopt},
        {"run-77 0\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(build::endMarkerStatus(c.text, "run-7"), c.status) << c.text;
}

// The script is run by a real shell: each hostile name must reach the "compiler" as one word, as
// it is, and run nothing else.
TEST(CompileScript, PosixScriptPassesHostileNamesAsText)
{
    // The folder name itself holds a command substitution, both kinds of quote and backquotes, and
    // it becomes part of the source, program and compiler paths.
    const std::string dir = ::testing::TempDir() + "ravelin script $(touch pwned) 'q' \"dq\" `x`";
    std::filesystem::create_directories(dir);
    const std::string compiler = dir + "/echo args";
    {
        std::ofstream out(compiler);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n";
    }
    // The script starts the compiler directly, so the file needs permission to execute.
    std::filesystem::permissions(compiler, std::filesystem::perms::owner_all);
    const std::string source = dir + "/a;b $HOME 'c'.asm";
    std::ofstream(source) << "x";
    // The options are split at blanks into three words, while the device stays one word despite
    // its blanks and quotes.
    const CompileValues v{source, dir, compiler, "-a $(id) ;ls", "16F84'; rm -rf x '$PATH"};
    const std::string script = dir + "/runpb.sh";
    std::ofstream(script) << build::renderPosixScript(v);

    // The script's own path holds the hostile folder name too, so it needs quoting for this outer
    // shell.
    const std::string command = "sh " + build::shellQuote(script) + " >/dev/null";
    // A zero status also shows that the compiler's own status came through, as the script ends
    // with it.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir + "/temp.dat");
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(output, "[-a]\n[$(id)]\n[;ls]\n[-p16F84'; rm -rf x '$PATH]\n[" + source + "]\n");
    // The file would appear in the folder the script changed to or, if the name ran before that,
    // in the folder of the test, so both places are checked.
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    std::filesystem::remove_all(dir);
}
