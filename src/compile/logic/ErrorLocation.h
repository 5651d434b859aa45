#pragma once
// Where a line of compiler output points in the source: the file it names and the line number.
// Every compiler writes its own form, so a table of patterns is tried in turn: the forms of gputils
// (gpasm and gplink), of SDCC and its preprocessor and of the PicBasic compilers come built in, and
// the user may add patterns for other compilers.

#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace build {

struct SourceLine {
    std::string file; // as the output writes it; empty when the line names no file
    int line = 0;     // from 1
    bool operator==(const SourceLine&) const = default;
};

// A regular expression (ECMAScript, letter case ignored) and the numbers of its groups that hold
// the file and the line; a file group of 0 stands for the compiled document.
struct ErrorPattern {
    std::string name;
    std::string expression;
    int fileGroup = 0;
    int lineGroup = 0;
    // Words (lower case) of which a line must hold one, in any letter case, before the expression
    // is tried: a cheap test that spares the expression almost every line of a long output.
    std::vector<std::string> anyOf = {};
};

const std::vector<ErrorPattern>& builtinErrorPatterns();

// A pattern the user wrote. The groups may be named (?<file>...) and (?<line>...), in either order
// and with the file group left out; without names the first group is the file and the second the
// line. Nothing when it has no line group.
std::optional<ErrorPattern> userErrorPattern(const std::string& text);

class ErrorLocator {
public:
    // The built-in patterns, then the user's; an expression that does not compile is left out.
    explicit ErrorLocator(const std::vector<std::string>& userPatterns = {});

    // The source line that one line of output names, by the first pattern that matches it.
    std::optional<SourceLine> locate(std::string_view outputLine) const;
    // Every source line the output names, in the order of the output.
    std::vector<SourceLine> locateAll(std::string_view output) const;

private:
    struct Compiled {
        std::regex expression;
        int fileGroup;
        int lineGroup;
        std::vector<std::string> anyOf;
    };
    void add(const ErrorPattern& pattern);

    std::vector<Compiled> m_patterns;
};

// The path of the file a source line names: an absolute name as it is, a relative one taken from
// the compiled document's folder (where the compiler ran), and no name at all the compiled document.
std::string sourcePath(const SourceLine& where, const std::string& compiledDocument);

// Every source line the output names, each with the path of its file.
std::vector<SourceLine> reportedSourceLines(const ErrorLocator& locator, std::string_view output,
                                            const std::string& compiledDocument);

} // namespace build
