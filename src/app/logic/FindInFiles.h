#pragma once
// Find in Files: what one line matches, which file names the filter takes, and the walk that
// searches a folder's files (on whatever thread runs it), handing the found lines on in batches.

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace app {

struct FindQuery {
    std::string text; // UTF-8
    bool regularExpression = false;
    bool matchCase = false;
    bool wholeWord = false; // the match has no letter, digit or "_" on either side
};

// A match inside a line, in bytes of its UTF-8.
struct LineMatch {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool operator==(const LineMatch&) const = default;
};

// Matches lines against a query. Letter case is folded for A to Z only (both plain text and
// regular expressions); a query that holds a line end matches nothing.
class LineMatcher {
public:
    explicit LineMatcher(const FindQuery& query);
    // False when the regular expression does not compile (or the text is empty); error() says why.
    bool valid() const { return m_valid; }
    const std::string& error() const { return m_error; }
    // The first match in `line` (a line without its end).
    std::optional<LineMatch> match(std::string_view line) const;
    // The first plain-text match at or after `from` in a whole text, lines ends and all.
    std::optional<LineMatch> findPlain(std::string_view text, std::size_t from) const;
    bool plain() const { return !m_query.regularExpression; }
    // A plain query of ASCII only finds the same in a file's raw bytes as in its decoded text.
    bool asciiOnly() const { return m_ascii; }

private:
    bool wordBounded(std::string_view text, std::size_t offset, std::size_t length) const;

    FindQuery m_query;
    bool m_valid = false;
    bool m_ascii = true;
    std::string m_error;
    std::string m_folded;          // the text, case folded unless matchCase
    std::size_t m_shift[256] = {}; // Horspool's skip table over folded bytes
    std::optional<std::regex> m_regex;
};

// "*.pbp;*.pbc;*.bas;*.inc": patterns split at ";" (blanks around them dropped) with "*" and "?",
// matched against a file name, letter case ignored. An empty filter takes every file.
class NameFilter {
public:
    explicit NameFilter(std::string_view patterns);
    bool matches(std::string_view fileName) const;

private:
    std::vector<std::string> m_patterns;
};

// The number of characters in a UTF-8 text (bytes that start no character are not counted).
int characterCount(std::string_view utf8);

struct FoundLine {
    std::string file; // full path
    int line = 0;     // from 0
    int column = 0;   // of the match, in characters from 0
    int length = 0;   // of the match, in characters
    std::string text; // the whole line, UTF-8
};

// Every line of `text` (UTF-8) with a match, each once, its first match marked.
void findInText(const LineMatcher& matcher, std::string_view text, const std::string& file,
                std::vector<FoundLine>& found);

// A file's bytes as a document shows them: UTF-8 when valid, else Windows-1252.
std::string decodedText(std::string_view bytes);

struct SearchScope {
    std::string folder;
    std::string filter = "*.pbp;*.pbc;*.bas;*.inc";
    bool subfolders = true;
};

struct SearchCounts {
    int filesSearched = 0;
    int filesMatched = 0;
    int linesFound = 0;
    int skipped = 0; // files and folders that could not be read
};

// Searches the scope's files in name order, each folder's files before its subfolders. A file
// named in `openTexts` (by its canonical path) is searched in that text instead of on disk. A
// folder is entered once however many links lead to it, so link loops end. `batch` gets the lines
// found so far (at least every `batchSize` lines, and once at the end, maybe empty); the search
// stops between files once `cancel` is set.
class FileSearch {
public:
    using Batch = std::function<void(std::vector<FoundLine>&&, const SearchCounts&)>;
    FileSearch(FindQuery query, SearchScope scope, std::unordered_map<std::string, std::string> openTexts);
    SearchCounts run(const std::atomic<bool>& cancel, const Batch& batch, std::size_t batchSize = 64);

private:
    void searchFile(const std::string& path, std::string& buffer);

    LineMatcher m_matcher;
    SearchScope m_scope;
    NameFilter m_filter;
    std::unordered_map<std::string, std::string> m_openTexts;
    std::vector<FoundLine> m_pending;
    SearchCounts m_counts;
};

} // namespace app
