// Both compile scripts over any values. Whatever a path, the device or the options hold, the only
// commands are the script's own: in Runpb.bat every line keeps its one command, the compile line
// its one redirection and the PATH line its one variable; in runpb.sh every user byte is quoted.

#include "Check.h"
#include "compile/logic/CompileScript.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What cmd.exe obeys in one batch line, after its percent expansion.
struct CmdReading {
    // Names are kept in reading order and in the case written, so the later comparison with "path"
    // is exact.
    std::vector<std::string> variables; // %name% references
    bool argumentReference = false;     // %0 ... %9, %*, %~
    std::string operators;              // & | < > outside quotes and not escaped; a final caret
    std::string expanded;               // the line with every reference read as "V"
};

// Two passes, in the order cmd.exe works: percent references are resolved first, then quotes,
// carets and operators are read in the result. For PATH=C:\PBP;%path% the variables are {"path"},
// the expanded text is PATH=C:\PBP;V and there are no operators.
CmdReading readCmd(std::string_view line)
{
    CmdReading reading;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] != '%') {
            reading.expanded += line[i++];
        } else if (i + 1 < line.size() && line[i + 1] == '%') {
            // A doubled percent is how a batch line writes one literal percent, so it adds a
            // character and no reference.
            reading.expanded += '%';
            i += 2;
        } else if (i + 1 < line.size() &&
                   ((line[i + 1] >= '0' && line[i + 1] <= '9') || line[i + 1] == '*' || line[i + 1] == '~')) {
            // The digit, star and tilde test comes before the search for a closing percent, so
            // %1abc% counts as an argument and not as a variable named 1abc. Nothing is added to
            // the expanded text; the flag alone makes checkBatch fail.
            reading.argumentReference = true;
            i += 2;
        } else if (const std::size_t close = line.find('%', i + 1); close != std::string_view::npos) {
            reading.variables.emplace_back(line.substr(i + 1, close - i - 1));
            reading.expanded += 'V';
            i = close + 1;
        } else {
            // A percent with no partner vanishes in a batch file, so it is skipped here too.
            ++i;
        }
    }
    // Quotes switch operators off, and outside them a caret takes the next character literally:
    // a&b gives "&", while a^&b and "a&b" give nothing. A caret at the very end is recorded
    // because it would join the following line to this one.
    bool quoted = false;
    const std::string& text = reading.expanded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '^' && i + 1 == text.size())
            reading.operators += c;
        else if (c == '^')
            ++i;
        else if (c == '&' || c == '|' || c == '<' || c == '>')
            reading.operators += c;
    }
    return reading;
}

// The first word of an expanded line as cmd.exe takes it for the command's name.
std::string commandWord(std::string_view text)
{
    // Takes the expanded text, not the raw line. A backslash does not end the word, so CD\WORK
    // comes back whole, which is why checkBatch accepts a command starting with CD\.
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return {};
    if (text[i] == '"') {
        // Inside quotes blanks and carets belong to the name. Without a closing quote the rest of
        // the line is taken.
        const std::size_t close = text.find('"', i + 1);
        return std::string(text.substr(i + 1, close == std::string_view::npos ? close : close - i - 1));
    }
    std::string word;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '^' && i + 1 < text.size())
            word += text[++i];
        else if (std::string_view(" \t,;=&|<>\"").find(c) != std::string_view::npos)
            break;
        else
            word += c;
    }
    return word;
}

// Drops the characters that cannot stand in a quoted word of a batch line: line ends, NUL and the
// quote itself. checkBatch applies it after trimming, so a blank uncovered by a removed quote
// stays in the expected name.
std::string withoutBatchBreakers(std::string text)
{
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\0' || c == '"'; });
    return text;
}

// Trims spaces but not tabs: "  a b " has its first letter at 2 and its last at 4, giving the
// three characters "a b". Text of blanks alone gives an empty string.
std::string trimmedBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// NUL is searched for separately because a view made from a plain literal ends before its first
// NUL and so cannot list it.
bool isPlain(const std::string& text, std::string_view unsafe)
{
    return text.find_first_of(unsafe) == std::string::npos && text.find('\0') == std::string::npos;
}

// The eight lines as the compile batch has always been written, for values that need no care.
std::vector<std::string> plainBatch(const build::CompileValues& v)
{
    // The source is cut at its last backslash: in C:\WORK\PROG.BAS that is position 7, so the
    // drive line is C: and the folder is the 5 characters from position 2, \WORK. A source
    // directly in the root gives an empty folder and a bare CD line. The test for last < 2 keeps
    // the unsigned subtraction from wrapping round.
    const std::string result = v.programShortPath + "\\temp.dat";
    const std::string& source = v.sourceShortPath;
    const auto last = source.rfind('\\');
    const std::string folder = last == std::string::npos || last < 2 ? std::string() : source.substr(2, last - 2);
    return {"@ECHO OFF",
            "DEL " + result,
            source.substr(0, 2),
            "CD" + folder,
            "PATH=" + build::folderOf(v.compilerShortPath, '\\') + ";%path%",
            "ECHO Compiling.... Please Wait.",
            trimmedBlanks(v.compilerShortPath) + " " + trimmedBlanks(v.compilerOptions) + " -p" + v.deviceName + " " +
                source + ">" + result,
            "TYPE " + result};
}

void checkBatch(const build::CompileValues& values)
{
    // Splits at CR LF pairs; start must finish at the end of the text, so the last line needs its
    // line end as well. The checks then go from form to meaning: eight lines, the fixed texts,
    // what cmd.exe would run, and lastly an exact comparison for plain values.
    const std::string text = build::renderBatch(values);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    FUZZ_CHECK(start == text.size());
    FUZZ_CHECK(lines.size() == 8);
    // The split leaves a lone CR or LF inside a line, and this catches it. The explicit length 3
    // keeps the NUL in the searched set.
    for (const std::string& line : lines)
        FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);

    FUZZ_CHECK(lines[0] == "@ECHO OFF");
    FUZZ_CHECK(lines[5] == "ECHO Compiling.... Please Wait.");
    // The drive line is either empty or a letter and a colon, so a source that begins otherwise
    // cannot put a command of its own here.
    const std::string& drive = lines[2];
    FUZZ_CHECK(drive.empty() || (drive.size() == 2 && drive[1] == ':' &&
                                 ((drive[0] >= 'A' && drive[0] <= 'Z') || (drive[0] >= 'a' && drive[0] <= 'z'))));
    FUZZ_CHECK(lines[4].ends_with(";%path%"));

    // Indexes follow the order of the lines in plainBatch: 1 deletes the old result, 3 changes
    // folder, 4 sets PATH, 6 compiles and 7 types the result.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const CmdReading reading = readCmd(lines[n]);
        FUZZ_CHECK(!reading.argumentReference);
        FUZZ_CHECK(reading.variables == (n == 4 ? std::vector<std::string>{"path"} : std::vector<std::string>{}));
        FUZZ_CHECK(reading.operators == (n == 6 ? ">" : ""));
        const std::string command = commandWord(reading.expanded);
        if (n == 1)
            FUZZ_CHECK(command == "DEL");
        if (n == 3)
            FUZZ_CHECK(command == "CD" || (command.starts_with("CD\\") && lines[3].starts_with("CD\\")));
        if (n == 4)
            FUZZ_CHECK(command == "PATH");
        // The name must survive quoting and escaping unchanged, apart from the dropped characters.
        // An empty compiler path leaves no name to compare.
        const std::string compiler = withoutBatchBreakers(trimmedBlanks(values.compilerShortPath));
        if (n == 6 && !compiler.empty())
            FUZZ_CHECK(command == compiler);
        if (n == 7)
            FUZZ_CHECK(command == "TYPE");
    }

    // Paths must also be free of blanks and separators to count as plain, since those would call
    // for quotes. Options and the device name may hold them, as options are normally several
    // words.
    const std::string_view unsafePath = " \t\r\n\"%&|<>^(),;=";
    const std::string_view unsafeWord = "\r\n\"%&|<>^";
    const std::string& source = values.sourceShortPath;
    // An empty drive line never equals two characters, so a source without a usable drive skips
    // the exact comparison.
    const bool sourceOnDrive = source.size() >= 3 && drive == source.substr(0, 2) && source[2] == '\\';
    if (sourceOnDrive && isPlain(source, unsafePath) && isPlain(values.programShortPath, unsafePath) &&
        isPlain(values.compilerShortPath, unsafePath) && isPlain(values.compilerOptions, unsafeWord) &&
        isPlain(values.deviceName, unsafeWord))
        FUZZ_CHECK(lines == plainBatch(values));
}

// The script with every quoted stretch (and each \' between them) read as one "Q".
std::string shellSkeleton(const std::string& script)
{
    // Whatever stays outside single quotes is copied as it is, so a user byte that escaped its
    // quotes would show up in the skeleton and break the comparison in checkPosixScript. Double
    // quotes are not treated as quoting here; they belong to the script's own text.
    std::string skeleton;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const bool quote = script[i] == '\'';
        const bool escapedQuote = script[i] == '\\' && i + 1 < script.size() && script[i + 1] == '\'';
        if (!quote && !escapedQuote) {
            skeleton += script[i];
            continue;
        }
        if (quote) {
            const std::size_t close = script.find('\'', i + 1);
            FUZZ_CHECK(close != std::string::npos);
            i = close;
        } else {
            ++i;
        }
        // Adjacent pieces merge into one word: it's is written 'it'\''s', which is a stretch, an
        // escaped quote and a stretch, yet reads as a single Q.
        if (!skeleton.ends_with('Q'))
            skeleton += 'Q';
    }
    return skeleton;
}

void checkPosixScript(const build::CompileValues& values)
{
    // The compiler is one word and each option word is quoted separately, so two option words give
    // "Q Q Q" before the remaining two words of the compile line. The rest of the script has a
    // fixed shape whatever the values are.
    std::string compile = "Q";
    for (std::size_t n = build::optionWords(values.compilerOptions).size(); n > 0; --n)
        compile += " Q";
    const std::string expected =
        "#!/bin/sh\n"
        "rm -f Q Q\n"
        "ended() { printf Q Q \"$1\" >Q && mv -f Q Q; exit \"$1\"; }\n"
        "cd Q || ended 1\n"
        "PATH=Q:\"$PATH\"\n"
        "export PATH\n"
        "echo Q\n" +
        compile + " Q Q >Q 2>&1\n" +
        "status=$?\n"
        "[ \"$status\" -eq 0 ] || echo \"ERROR: the compiler ended with exit status $status\" >>Q\n"
        "cat Q\n"
        "ended \"$status\"\n";
    FUZZ_CHECK(shellSkeleton(build::renderPosixScript(values)) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Four values take up to 96 characters each and the device name takes what is left, so short
    // inputs leave the later ones empty. Both scripts are checked with the same values.
    FuzzedDataProvider input(data, size);
    build::CompileValues values;
    values.sourceShortPath = input.ConsumeRandomLengthString(96);
    values.programShortPath = input.ConsumeRandomLengthString(96);
    values.compilerShortPath = input.ConsumeRandomLengthString(96);
    values.compilerOptions = input.ConsumeRandomLengthString(96);
    values.deviceName = input.ConsumeRemainingBytesAsString();
    checkBatch(values);
    checkPosixScript(values);
    return 0;
}
