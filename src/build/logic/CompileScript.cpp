/*
 * Builds the text of the script that runs the compiler, as a DOS batch or as a POSIX shell script.
 * Both delete the old temp.dat, change to the source's folder, put the compiler's folder first on
 * PATH, send the compiler's output to temp.dat and print that file at the end. The batch inserts
 * its paths bare and so counts on short names, while the shell script passes its words through
 * shellQuote.
 */
#include "build/logic/CompileScript.h"

namespace build {
namespace {

// Blanks at either end go, as the classic Basic Trim takes them.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    // Text of blanks alone must leave here, because substr with npos as its start would throw.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string folderOf(const std::string& path, char separator)
{
    // "C:\SRC\A.PBP" gives "C:\SRC". Both a bare name and a file directly under "/" give empty
    // text.
    const auto last = path.rfind(separator);
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string StripNull(const std::string& text) { return text.substr(0, text.find('\0')); }

std::vector<std::string> batchLines(const CompileValues& v)
{
    const std::string result = v.programShortPath + "\\temp.dat";
    const std::string& source = v.sourceShortPath;
    // For "C:\SRC\A.PBP" the last backslash is at 6, so the folder is the 4 characters from 2,
    // "\SRC", and the drive "C:" gets a line of its own. The test for less than 2 keeps the
    // unsigned subtraction from wrapping round.
    const auto last = source.rfind('\\');
    const std::string folder =
        last == std::string::npos || last < 2 ? std::string() : source.substr(2, last - 2);
    // The order matters: DEL comes before the compile so that an old result is not taken for the
    // new one, and TYPE comes last because the redirection keeps the output off the screen.
    return {
        "@ECHO OFF",
        "DEL " + result,
        source.substr(0, 2),
        "CD" + folder,
        "PATH=" + folderOf(v.compilerShortPath, '\\') + ";%path%",
        "ECHO Compiling.... Please Wait.",
        trimmed(v.compilerShortPath) + " " + trimmed(v.compilerOptions) + " -p" + v.deviceName + " " +
            source + ">" + result,
        "TYPE " + result,
    };
}

std::string renderBatch(const CompileValues& values)
{
    std::string text;
    for (const std::string& line : batchLines(values))
        text += line + "\r\n";
    return text;
}

std::string shellQuote(const std::string& word)
{
    // Inside single quotes the shell takes each character literally except the quote itself, which
    // has to close the text, stand escaped and open it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::vector<std::string> optionWords(const std::string& options)
{
    std::vector<std::string> words;
    std::string word;
    // The added blank ends the last word, so no extra push is needed after the loop. Runs of
    // blanks yield no empty words: "-a  -b" gives "-a" and "-b".
    for (char c : options + ' ') {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// The script stops if the folder change fails, so the compiler never runs in the wrong place. The
// status is saved straight after the compile, since the next command would overwrite $?.
std::string renderPosixScript(const CompileValues& v)
{
    const std::string result = shellQuote(v.programShortPath + "/temp.dat");
    const std::string folder = folderOf(v.sourceShortPath, '/');
    std::string compile = shellQuote(trimmed(v.compilerShortPath));
    for (const std::string& word : optionWords(v.compilerOptions))
        compile += " " + shellQuote(word);
    compile += " " + shellQuote("-p" + v.deviceName) + " " + shellQuote(v.sourceShortPath) + " >" + result + " 2>&1";
    // A compiler that fails without a word (or cannot be run at all) must not pass for a clean
    // compile: the line names how it ended, and its ERROR cancels the auto-close.
    return "#!/bin/sh\n"
           "rm -f " + result + "\n"
           "cd " + shellQuote(folder.empty() ? "/" : folder) + " || exit 1\n"
           "PATH=" + shellQuote(folderOf(v.compilerShortPath, '/')) + ":\"$PATH\"\n"
           "export PATH\n"
           "echo 'Compiling.... Please Wait.'\n" +
           compile + "\n"
           "status=$?\n"
           "[ \"$status\" -eq 0 ] || echo \"ERROR: the compiler ended with exit status $status\" >>" + result + "\n"
           "cat " + result + "\n";
}

} // namespace build
