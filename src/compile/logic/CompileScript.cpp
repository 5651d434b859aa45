#include "compile/logic/CompileScript.h"

#include "compile/logic/CommandLine.h"

namespace build {
namespace {

// Blanks at either end go, as the classic Basic Trim takes them.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Bytes no batch line can hold: a line end would start a new command, and cmd.exe stops reading a
// line at a NUL.
bool breaksLine(char c)
{
    return c == '\r' || c == '\n' || c == '\0';
}

// Text for a batch line that cmd.exe reads back as the same words: percent signs are doubled (the
// batch reader expands them first, quoted or not); outside double quotes the characters that chain,
// pipe or redirect commands, and the caret itself, get a caret; a quote left open is closed, so
// the rest of the line keeps its meaning.
std::string batchWords(const std::string& text)
{
    std::string out;
    bool quoted = false;
    for (char c : text) {
        if (breaksLine(c))
            continue;
        if (c == '"')
            quoted = !quoted;
        else if (c == '%')
            out += '%';
        else if (!quoted && (c == '&' || c == '|' || c == '<' || c == '>' || c == '^'))
            out += '^';
        out += c;
    }
    if (quoted)
        out += '"';
    return out;
}

// A path as one word of a batch line: as it is when it holds nothing cmd.exe reads specially, else
// in double quotes (no Windows path holds a quote itself).
std::string batchPath(const std::string& path)
{
    std::string word;
    for (char c : path)
        if (!breaksLine(c) && c != '"')
            word += c;
    if (word.find_first_of(" \t,;=&|<>^()%") == std::string::npos)
        return word;
    return batchWords('"' + word + '"');
}

bool isDrive(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

} // namespace

std::string folderOf(const std::string& path, char separator)
{
    const auto last = path.rfind(separator);
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string StripNull(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

std::vector<std::string> batchLines(const CompileValues& v)
{
    const std::string result = batchPath(v.programShortPath + "\\temp.dat");
    const std::string& source = v.sourceShortPath;
    const auto last = source.rfind('\\');
    const std::string folder =
        last == std::string::npos || last < 2 ? std::string() : batchPath(source.substr(2, last - 2));
    // "CD\PROJEC~1" is how a folder from the drive's root reads; anything else is kept apart from
    // the command by a blank, so that it cannot become part of the command's name.
    const bool fromRoot = folder.empty() || folder.front() == '\\';
    return {
        "@ECHO OFF",
        "DEL " + result,
        isDrive(source) ? source.substr(0, 2) : std::string(),
        "CD" + std::string(fromRoot ? "" : " ") + folder,
        "PATH=" + batchWords(folderOf(v.compilerShortPath, '\\')) + ";%path%",
        "ECHO Compiling.... Please Wait.",
        batchPath(trimmed(v.compilerShortPath)) + " " + batchWords(trimmed(v.compilerOptions)) + " -p" +
            batchWords(v.deviceName) + " " + batchPath(source) + ">" + result,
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
    return splitCommandLine(options);
}

std::optional<int> endMarkerStatus(const std::string& text, const std::string& runId)
{
    const std::string prefix = runId + " ";
    if (text.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    std::string digits = text.substr(prefix.size());
    while (!digits.empty() && (digits.back() == '\n' || digits.back() == '\r'))
        digits.pop_back();
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(digits);
}

std::string renderPosixScript(const CompileValues& v, const std::string& runId)
{
    const std::string result = shellQuote(v.programShortPath + "/temp.dat");
    const std::string marker = v.programShortPath + "/" + EndMarkerName;
    const std::string folder = folderOf(v.sourceShortPath, '/');
    std::string compile = shellQuote(trimmed(v.compilerShortPath));
    for (const std::string& word : optionWords(v.compilerOptions))
        compile += " " + shellQuote(word);
    compile += " " + shellQuote("-p" + v.deviceName) + " " + shellQuote(v.sourceShortPath) + " >" + result + " 2>&1";
    // A compiler that fails without a word (or cannot be run at all) must not pass for a clean
    // compile: the line names how it ended, and its ERROR cancels the auto-close.
    return "#!/bin/sh\n"
           "rm -f " +
           result + " " + shellQuote(marker) +
           "\n"
           "ended() { printf '%s %s\\n' " +
           shellQuote(runId) + " \"$1\" >" + shellQuote(marker + ".part") + " && mv -f " +
           shellQuote(marker + ".part") + " " + shellQuote(marker) +
           "; exit \"$1\"; }\n"
           "cd " +
           shellQuote(folder.empty() ? "/" : folder) +
           " || ended 1\n"
           "PATH=" +
           shellQuote(folderOf(v.compilerShortPath, '/')) +
           ":\"$PATH\"\n"
           "export PATH\n"
           "echo 'Compiling.... Please Wait.'\n" +
           compile +
           "\n"
           "status=$?\n"
           "[ \"$status\" -eq 0 ] || echo \"ERROR: the compiler ended with exit status $status\" >>" +
           result +
           "\n"
           "cat " +
           result +
           "\n"
           "ended \"$status\"\n";
}

} // namespace build
