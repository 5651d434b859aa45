/*
 * Walks a folder tree, picks files by name and collects the lines that match a query. The walk
 * hands each chosen file to a search that takes its text from the open documents or from disk,
 * decodes it if needed and appends hits to a shared pending list, which goes to the callback in
 * batches. Plain queries run a skip search over the whole text, while regular expressions are
 * tried line by line. Both routes build their results in the same helper, so columns and lengths
 * are counted alike. The query is prepared once, in the matcher's constructor, and an invalid one
 * yields no hits.
 */
#include "app/logic/FindInFiles.h"

#include "components/logic/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace app {
namespace {

namespace fs = std::filesystem;

unsigned char foldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

bool wordByte(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

fs::path pathOf(const std::string& utf8)
{
    // Going through u8string makes the path read the bytes as UTF-8; a plain string would be taken
    // in the platform's narrow encoding, which on Windows need not be UTF-8.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool globMatch(std::string_view pattern, std::string_view name)
{
    // On a mismatch the latest star takes one more byte of the name and matching resumes after it.
    // For "*.b" against "a.b.b", the pattern is used up at the second dot, so the star grows until
    // it covers "a.b" and the rest fits. Remembering only the latest star is enough, as an earlier
    // one need not grow once a later one is reached.
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || foldAscii(pattern[p]) == foldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

LineMatcher::LineMatcher(const FindQuery& query) : m_query(query)
{
    for (const char c : query.text)
        if (static_cast<unsigned char>(c) >= 0x80)
            m_ascii = false;
    // Refusing an empty text here also keeps n - 1 below from wrapping round.
    if (query.text.empty()) {
        m_error = "Nothing to find";
        return;
    }
    // Since no accepted plain query holds a line end, a hit in a whole text lies within one line,
    // which findInText relies on.
    if (query.text.find_first_of("\r\n") != std::string::npos) {
        m_error = "A line end is never found within a line";
        return;
    }
    if (query.regularExpression) {
        try {
            auto flags = std::regex::ECMAScript | std::regex::optimize;
            if (!query.matchCase)
                flags |= std::regex::icase;
            // The group makes both word boundaries apply to the whole expression: "a|b" becomes
            // "\b(?:a|b)\b", where without it each boundary would bind to one alternative only.
            const std::string pattern = query.wholeWord ? "\\b(?:" + query.text + ")\\b" : query.text;
            m_regex.emplace(pattern, flags);
        } catch (const std::regex_error& e) {
            m_error = e.what();
            return;
        }
        m_valid = true;
        return;
    }
    m_folded = query.text;
    if (!query.matchCase)
        for (char& c : m_folded)
            c = static_cast<char>(foldAscii(static_cast<unsigned char>(c)));
    const std::size_t n = m_folded.size();
    // Each entry tells how far the window may move when that byte stands at its end. For "abc",
    // "a" gives 2, "b" gives 1 and other bytes give 3. The loop leaves out the last byte, as its
    // own position would give a shift of 0 and the search would never advance.
    std::fill(std::begin(m_shift), std::end(m_shift), n);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto c = static_cast<unsigned char>(m_folded[i]);
        // Later positions overwrite earlier ones, so a repeated byte keeps its smallest shift and
        // no possible match is jumped over.
        m_shift[c] = n - 1 - i;
        // findPlain looks up the byte as it stands in the text, unfolded, so the capital needs the
        // same shift as the small letter.
        if (!query.matchCase && c >= 'a' && c <= 'z')
            m_shift[c - ('a' - 'A')] = n - 1 - i;
    }
    m_valid = true;
}

bool LineMatcher::wordBounded(std::string_view text, std::size_t offset, std::size_t length) const
{
    if (!m_query.wholeWord)
        return true;
    if (offset > 0 && wordByte(static_cast<unsigned char>(text[offset - 1])))
        return false;
    // A match that touches either end of the text counts as bounded on that side.
    return offset + length >= text.size() || !wordByte(static_cast<unsigned char>(text[offset + length]));
}

std::optional<LineMatch> LineMatcher::findPlain(std::string_view text, std::size_t from) const
{
    const std::size_t n = m_folded.size();
    if (!m_valid || n == 0 || text.size() < n)
        return std::nullopt;
    const auto* needle = reinterpret_cast<const unsigned char*>(m_folded.data());
    const auto* hay = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char last = needle[n - 1];
    const bool fold = !m_query.matchCase;
    std::size_t pos = from;
    while (pos + n <= text.size()) {
        const unsigned char end = hay[pos + n - 1];
        // The window's last byte is compared first, since it is also the one that picks the shift;
        // the others are checked only if it agrees.
        if ((fold ? foldAscii(end) : end) == last) {
            std::size_t i = 0;
            if (fold) {
                while (i + 1 < n && foldAscii(hay[pos + i]) == needle[i])
                    ++i;
            } else {
                while (i + 1 < n && hay[pos + i] == needle[i])
                    ++i;
            }
            if (i + 1 >= n && wordBounded(text, pos, n))
                return LineMatch{pos, n};
        }
        // This is also reached after a full match that fails the word test, so the search goes on
        // to later places in the same line.
        pos += m_shift[end];
    }
    return std::nullopt;
}

std::optional<LineMatch> LineMatcher::match(std::string_view line) const
{
    if (!m_valid)
        return std::nullopt;
    if (!m_regex)
        return findPlain(line, 0);
    std::cmatch found;
    if (!std::regex_search(line.data(), line.data() + line.size(), found, *m_regex))
        return std::nullopt;
    return LineMatch{static_cast<std::size_t>(found.position(0)), static_cast<std::size_t>(found.length(0))};
}

NameFilter::NameFilter(std::string_view patterns)
{
    std::size_t start = 0;
    // An end at the text's size puts start one past it, which ends the loop. "*.pbp; *.inc;" gives
    // two patterns, as the empty piece after the last ";" is dropped; a filter of nothing but ";"
    // therefore takes every file.
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string_view::npos)
            end = patterns.size();
        std::string_view one = patterns.substr(start, end - start);
        while (!one.empty() && (one.front() == ' ' || one.front() == '\t'))
            one.remove_prefix(1);
        while (!one.empty() && (one.back() == ' ' || one.back() == '\t'))
            one.remove_suffix(1);
        if (!one.empty())
            m_patterns.emplace_back(one);
        start = end + 1;
    }
}

bool NameFilter::matches(std::string_view fileName) const
{
    if (m_patterns.empty())
        return true;
    return std::any_of(m_patterns.begin(), m_patterns.end(),
                       [&](const std::string& pattern) { return globMatch(pattern, fileName); });
}

int characterCount(std::string_view utf8)
{
    int count = 0;
    // Bytes of the form 10xxxxxx continue a character and are passed over, so "é=" with its three
    // bytes counts as 2.
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

namespace {

// The hit's offset must be relative to lineStart, in bytes; it becomes a character column here.
void addLine(std::string_view text, std::size_t lineStart, int lineNumber, const LineMatch& hit,
             const std::string& file, std::vector<FoundLine>& found)
{
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos)
        lineEnd = text.size();
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const std::size_t offset = hit.offset;
    FoundLine one;
    one.file = file;
    one.line = lineNumber;
    one.column = characterCount(line.substr(0, offset));
    one.length = characterCount(line.substr(offset, hit.length));
    one.text = std::string(line);
    found.push_back(std::move(one));
}

} // namespace

void findInText(const LineMatcher& matcher, std::string_view text, const std::string& file,
                std::vector<FoundLine>& found)
{
    if (!matcher.valid())
        return;
    if (matcher.plain()) {
        // Search the whole text and count line ends only up to each hit.
        std::size_t from = 0, lineStart = 0;
        int lineNumber = 0;
        while (auto hit = matcher.findPlain(text, from)) {
            const auto* base = text.data();
            for (const char* p = base + lineStart;;) {
                const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(base + hit->offset - p));
                if (!nl)
                    break;
                ++lineNumber;
                p = static_cast<const char*>(nl) + 1;
                lineStart = static_cast<std::size_t>(p - base);
            }
            addLine(text, lineStart, lineNumber, {hit->offset - lineStart, hit->length}, file, found);
            const std::size_t next = text.find('\n', hit->offset);
            if (next == std::string_view::npos)
                break;
            // Going on after the line end keeps a line with several hits to one result, and the
            // line end just crossed must be counted here because the loop above starts beyond it.
            from = lineStart = next + 1;
            ++lineNumber;
        }
        return;
    }
    std::size_t lineStart = 0;
    for (int lineNumber = 0; lineStart <= text.size(); ++lineNumber) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // Without this the "\r" of a "\r\n" line end would be part of the text the expression
        // sees.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (const auto hit = matcher.match(line))
            addLine(text, lineStart, lineNumber, *hit, file, found);
        if (lineEnd == text.size())
            break;
        lineStart = lineEnd + 1;
    }
}

std::string decodedText(std::string_view bytes)
{
    if (components::isValidUtf8(bytes))
        return std::string(bytes);
    return components::windows1252ToUtf8(bytes);
}

// The filter is built from m_scope, not from the moved-from parameter, so m_scope must stay
// declared before m_filter.
FileSearch::FileSearch(FindQuery query, SearchScope scope, std::unordered_map<std::string, std::string> openTexts)
    : m_matcher(query), m_scope(std::move(scope)), m_filter(m_scope.filter), m_openTexts(std::move(openTexts))
{
}

void FileSearch::searchFile(const std::string& path, std::string& buffer)
{
    // The pending list may still hold lines from earlier files, so this file's share is the growth
    // from here.
    const std::size_t before = m_pending.size();
    if (const auto open = m_openTexts.find(path); open != m_openTexts.end()) {
        ++m_counts.filesSearched;
        findInText(m_matcher, open->second, path, m_pending);
    } else {
        // The file's buffer alone, without a stream around it: a stream's set-up (its locale and
        // state) cost more than reading a small file.
        std::filebuf in;
        if (!in.open(pathOf(path), std::ios::in | std::ios::binary)) {
            ++m_counts.skipped;
            return;
        }
        const std::streamoff size = in.pubseekoff(0, std::ios::end, std::ios::in);
        if (size < 0 || in.pubseekoff(0, std::ios::beg, std::ios::in) != 0) {
            ++m_counts.skipped;
            return;
        }
        buffer.resize(static_cast<std::size_t>(size));
        // A short read counts the file as skipped instead of searching a partly filled buffer.
        if (size > 0 && in.sgetn(buffer.data(), size) != size) {
            ++m_counts.skipped;
            return;
        }
        ++m_counts.filesSearched;
        // An ASCII text is found in a file's bytes exactly where it is found in the decoded text,
        // so only a file with a hit is decoded.
        if (m_matcher.plain() && m_matcher.asciiOnly() && !m_matcher.findPlain(buffer, 0))
            return;
        // The buffer is passed on directly when valid, which spares the copy decodedText would
        // make.
        if (components::isValidUtf8(buffer))
            findInText(m_matcher, buffer, path, m_pending);
        else
            findInText(m_matcher, components::windows1252ToUtf8(buffer), path, m_pending);
    }
    if (m_pending.size() > before) {
        ++m_counts.filesMatched;
        m_counts.linesFound += static_cast<int>(m_pending.size() - before);
    }
}

SearchCounts FileSearch::run(const std::atomic<bool>& cancel, const Batch& batch, std::size_t batchSize)
{
    std::error_code ec;
    // The walk starts from a canonical path, so the paths built below it can be compared with the
    // keys of the open texts and with the folders entered.
    fs::path root = fs::canonical(pathOf(m_scope.folder), ec);
    if (ec || !fs::is_directory(root, ec)) {
        ++m_counts.skipped;
        batch({}, m_counts);
        return m_counts;
    }
    std::set<fs::path> entered{root};
    std::vector<fs::path> folders{root};
    std::string buffer;
    while (!folders.empty() && !cancel.load(std::memory_order_relaxed)) {
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        std::vector<std::string> files;
        std::vector<fs::path> subfolders;
        fs::directory_iterator it(folder, ec);
        if (ec) {
            ++m_counts.skipped;
            continue;
        }
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec)
                break;
            const fs::directory_entry& entry = *it;
            std::error_code kind;
            if (entry.is_directory(kind)) {
                if (!m_scope.subfolders)
                    continue;
                std::error_code real;
                // Only a link needs resolving; another entry already has its folder's canonical
                // path in front. Both kinds go through the same set, so a link back to a visited
                // folder adds nothing.
                fs::path canonical = entry.is_symlink(real) ? fs::canonical(entry.path(), real) : entry.path();
                if (real) {
                    ++m_counts.skipped;
                    continue;
                }
                if (entered.insert(canonical).second)
                    subfolders.push_back(std::move(canonical));
            } else if (entry.is_regular_file(kind)) {
                const std::string name = utf8Of(entry.path().filename());
                if (m_filter.matches(name))
                    files.push_back(name);
            }
        }
        // Names listed before the failure are still searched.
        if (ec) // the listing broke off part way
            ++m_counts.skipped;
        std::sort(files.begin(), files.end());
        // Folders are taken from the back of the stack, so descending order here makes them come
        // out ascending: c, b, a are pushed and a is searched next, with its own subfolders before
        // b.
        std::sort(subfolders.begin(), subfolders.end(), std::greater<>());
        const std::string prefix = utf8Of(folder / "");
        for (const std::string& name : files) {
            if (cancel.load(std::memory_order_relaxed))
                break;
            searchFile(prefix + name, buffer);
            if (m_pending.size() >= batchSize) {
                batch(std::move(m_pending), m_counts);
                // A moved-from vector has no promised content, and the callback may not have taken
                // it, so it is emptied explicitly.
                m_pending.clear();
            }
        }
        for (fs::path& sub : subfolders)
            folders.push_back(std::move(sub));
    }
    // This call is also made after a cancel, so lines found before the stop are still delivered.
    batch(std::move(m_pending), m_counts);
    m_pending.clear();
    return m_counts;
}

} // namespace app
