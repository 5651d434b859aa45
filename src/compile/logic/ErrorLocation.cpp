/*
 * Turns compiler output into pairs of file and line. An ErrorLocator compiles its patterns once,
 * when it is built, and afterwards only reads them: the output is cut at line ends, each line runs
 * down the pattern list, and the first pattern that yields a usable line number decides. The file
 * name stays as the output wrote it until reportedSourceLines resolves it against the compiled
 * document, so a caller of locate or locateAll that needs a path has to call sourcePath itself.
 */
#include "compile/logic/ErrorLocation.h"

#include "compile/logic/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace build {
namespace {

// libstdc++ matches by recursion, so a very long line could exhaust the stack; no compiler writes
// a location that far into a line.
constexpr std::size_t LongestLine = 2000;

// "(?<file>" and "(?<line>" become plain groups; their numbers go to the pattern.
ErrorPattern translateNamedGroups(const std::string& text)
{
    ErrorPattern pattern;
    int groups = 0;
    bool inClass = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            // An escaped character is copied together with its backslash, so "\(" is not counted
            // as a group and "\[" opens no class.
            pattern.expression += text.substr(i, 2);
            ++i;
            continue;
        }
        // Inside a bracket class a parenthesis is an ordinary character and must not raise the
        // group count.
        if (inClass || c == '[') {
            inClass = c == '[' || (inClass && c != ']');
            pattern.expression += c;
            continue;
        }
        pattern.expression += c;
        if (c != '(')
            continue;
        const std::string_view rest = std::string_view(text).substr(i + 1);
        if (rest.starts_with("?<file>") || rest.starts_with("?<line>")) {
            (rest[2] == 'f' ? pattern.fileGroup : pattern.lineGroup) = ++groups;
            i += 7;
        } else if (!rest.starts_with("?")) {
            // Groups that open with "(?", such as "(?:" and look-aheads, capture nothing and take
            // no number.
            ++groups;
        }
    }
    return pattern;
}

bool absolutePath(const std::string& path)
{
    // The cast is needed because isalpha is undefined for negative char values, which bytes above
    // 127 can be.
    const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                       (path[2] == '\\' || path[2] == '/');
    return drive || path.starts_with('/') || path.starts_with('\\');
}

} // namespace

const std::vector<ErrorPattern>& builtinErrorPatterns()
{
    static const std::vector<ErrorPattern> patterns = {
        // x.asm:12:Error[113] ..., x.asm:4:Warning[202] ..., x.asm:5:Message[302] ...; gplink: x.lkr:3:Error ...
        {"gputils", R"(^(.+?):(\d+):(?:error|warning|message)\b)", 1, 2, {"error", "warning", "message"}},
        // x.c:12: error 20: ..., x.c:3: warning 85: ..., x.c:3: syntax error: ...
        {"SDCC", R"(^(.+?):(\d+): (?:(?:error|warning) \d+|syntax error):)", 1, 2, {"error", "warning"}},
        // The preprocessor: x.c:1:21: fatal error: ..., x.c:1:2: warning: ...
        {"SDCC preprocessor", R"(^(.+?):(\d+):\d+: (?:fatal error|error|warning):)", 1, 2, {"error", "warning"}},
        // An error or warning with the line number after "Line", and the file named anywhere in the
        // line or not at all.
        {"PicBasic",
         R"re(^(?=.*\b(?:error|warning)\b)(?=(?:.*?((?:[a-z]:)?[^\s()"':]*[^\s()"':.]\.(?:pbp|pbc|bas|inc)\b))?).*?\bline\s*:?\s*(\d+))re",
         1,
         2,
         {"error", "warning"}},
    };
    return patterns;
}

std::optional<ErrorPattern> userErrorPattern(const std::string& text)
{
    ErrorPattern pattern = translateNamedGroups(text);
    if (pattern.fileGroup == 0 && pattern.lineGroup == 0) {
        pattern.fileGroup = 1;
        pattern.lineGroup = 2;
    }
    // Reached when the text names a file group but no line group.
    if (pattern.lineGroup == 0)
        return std::nullopt;
    pattern.name = text;
    return pattern;
}

ErrorLocator::ErrorLocator(const std::vector<std::string>& userPatterns)
{
    // Order is precedence: where a built-in and a user pattern both fit a line, the built-in one
    // decides.
    for (const ErrorPattern& pattern : builtinErrorPatterns())
        add(pattern);
    for (const std::string& text : userPatterns)
        if (const auto pattern = userErrorPattern(text))
            add(*pattern);
}

void ErrorLocator::add(const ErrorPattern& pattern)
{
    try {
        std::regex expression(pattern.expression, std::regex::ECMAScript | std::regex::icase);
        const auto groups = static_cast<int>(expression.mark_count());
        // A user pattern without names is given groups 1 and 2 unchecked; if it has just one
        // group, it is dropped here.
        if (pattern.lineGroup <= groups && pattern.fileGroup <= groups)
            m_patterns.push_back({std::move(expression), pattern.fileGroup, pattern.lineGroup, pattern.anyOf});
    } catch (const std::regex_error&) {
        // A pattern that does not compile locates nothing; the others still work.
    }
}

std::optional<SourceLine> ErrorLocator::locate(std::string_view outputLine) const
{
    // Lines cut at LF still carry the CR of a CR LF line end.
    if (outputLine.ends_with('\r'))
        outputLine.remove_suffix(1);
    // Every line number is written in digits.
    if (outputLine.size() > LongestLine || outputLine.find_first_of("0123456789") == std::string_view::npos)
        return std::nullopt;
    // The lower-case copy serves the word test alone; the expression runs on the original line, so
    // a file name keeps its letter case.
    std::string lower(outputLine);
    for (char& c : lower)
        c = asciiLower(c);
    for (const Compiled& pattern : m_patterns) {
        // User patterns carry no words, so their expression is tried on each line that gets this
        // far.
        if (!pattern.anyOf.empty() &&
            std::none_of(pattern.anyOf.begin(), pattern.anyOf.end(),
                         [&](const std::string& word) { return lower.find(word) != std::string::npos; }))
            continue;
        std::match_results<std::string_view::const_iterator> match;
        if (!std::regex_search(outputLine.begin(), outputLine.end(), match, pattern.expression))
            continue;
        const std::string digits = match[static_cast<std::size_t>(pattern.lineGroup)].str();
        int line = 0;
        const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), line);
        // A number that is missing, zero or too large for int, such as 99999999999, rejects this
        // match only, and the next pattern gets its turn.
        if (digits.empty() || fault != std::errc() || end != digits.data() + digits.size() || line < 1)
            continue;
        SourceLine where;
        where.line = line;
        // A file group that took no part in the match gives an empty string, which sourcePath
        // reads as the compiled document.
        if (pattern.fileGroup > 0)
            where.file = match[static_cast<std::size_t>(pattern.fileGroup)].str();
        return where;
    }
    return std::nullopt;
}

std::vector<SourceLine> ErrorLocator::locateAll(std::string_view output) const
{
    std::vector<SourceLine> found;
    while (!output.empty()) {
        const std::size_t end = output.find('\n');
        // For a last line without LF, `end` is npos and substr takes all that remains.
        if (const auto where = locate(output.substr(0, end)))
            found.push_back(*where);
        output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
    }
    return found;
}

std::string sourcePath(const SourceLine& where, const std::string& compiledDocument)
{
    if (where.file.empty())
        return compiledDocument;
    if (absolutePath(where.file))
        return where.file;
    const std::size_t slash = compiledDocument.find_last_of("/\\");
    if (slash == std::string::npos)
        return where.file;
    // The separator is kept: "inc.bas" named while compiling "C:\src\main.bas" gives
    // "C:\src\inc.bas".
    return compiledDocument.substr(0, slash + 1) + where.file;
}

std::vector<SourceLine> reportedSourceLines(const ErrorLocator& locator, std::string_view output,
                                            const std::string& compiledDocument)
{
    std::vector<SourceLine> lines = locator.locateAll(output);
    for (SourceLine& where : lines)
        where.file = sourcePath(where, compiledDocument);
    return lines;
}

} // namespace build
