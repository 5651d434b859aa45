/*
 * Finds and edits settings in INI text without building a model of it. forEachLine cuts the text
 * into lines and classify labels each one; locate walks them to find the key's value and the spot
 * for a new key. Reading copies the value found, while writing splices the text at those offsets.
 * Offsets hold only until the text changes, so each write locates its place again.
 */
#include "platform/IniText.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(Blanks) - first + 1);
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool hasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

enum class Kind { Other, Header, Key };

struct Line {
    Kind kind = Kind::Other;
    std::string_view name;      // the section of a header, the key of a key line
    std::size_t valueBegin = 0; // key lines: offsets into the whole text
    std::size_t valueEnd = 0;
    std::size_t end = 0; // just after the line feed, or the text's end
};

Line classify(std::string_view content, std::size_t offset)
{
    Line line;
    // For a blank line the search gives npos; the clamp to the size makes the substring empty
    // instead of letting substr throw.
    const std::string_view body = content.substr(std::min(content.size(), content.find_first_not_of(Blanks)));
    if (body.empty() || body.front() == ';' || body.front() == '#')
        return line;
    // A line opening with "[" never becomes a key line, even when "]" is missing and an "="
    // follows.
    if (body.front() == '[') {
        const auto close = body.find(']');
        if (close != std::string_view::npos) {
            line.kind = Kind::Header;
            line.name = trimmed(body.substr(1, close - 1));
        }
        return line;
    }
    const auto eq = content.find('=');
    if (eq == std::string_view::npos || trimmed(content.substr(0, eq)).empty())
        return line;
    line.kind = Kind::Key;
    line.name = trimmed(content.substr(0, eq));
    // The value keeps its blanks: for "a = 1" at offset 10, `eq` is 2, so the value spans 13 to 15
    // and is " 1".
    line.valueBegin = offset + eq + 1;
    line.valueEnd = offset + content.size();
    return line;
}

// Calls `visit` with every line of the text in order.
template <typename Visit> void forEachLine(std::string_view text, Visit visit)
{
    // A byte order mark is skipped, since it would otherwise hide a header on the first line.
    std::size_t begin = text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
    while (begin < text.size()) {
        const auto feed = text.find('\n', begin);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
        std::size_t contentEnd = feed == std::string_view::npos ? text.size() : feed;
        if (feed != std::string_view::npos && contentEnd > begin && text[contentEnd - 1] == '\r')
            --contentEnd;
        Line line = classify(text.substr(begin, contentEnd - begin), begin);
        line.end = end;
        visit(line);
        begin = end;
    }
}

struct Place {
    std::optional<Line> keyLine;
    // Set by the section's first header, so an empty optional also means that the section is
    // absent.
    std::optional<std::size_t> insertAt; // where a new key of the section goes
};

Place locate(std::string_view text, std::string_view section, std::string_view key)
{
    Place place;
    bool inSection = false;
    bool inFirstBlock = false;
    forEachLine(text, [&](const Line& line) {
        if (line.kind == Kind::Header) {
            inSection = sameName(line.name, section);
            // A section may appear more than once. Keys are looked up in all of its blocks, but
            // new ones go into the first: in "[A]\nx=1\n[B]\n[a]\ny=2\n" the key y is found, while
            // a new z would go in at offset 8, after x.
            inFirstBlock = inSection && !place.insertAt;
            if (inFirstBlock)
                place.insertAt = line.end;
            return;
        }
        if (!inSection || line.kind != Kind::Key)
            return;
        if (inFirstBlock)
            place.insertAt = line.end;
        if (!place.keyLine && sameName(line.name, key))
            place.keyLine = line;
    });
    return place;
}

std::string lineEnding(std::string_view text)
{
    // A text without a line feed, including an empty one, gets plain LF endings.
    const auto feed = text.find('\n');
    return feed != std::string_view::npos && feed > 0 && text[feed - 1] == '\r' ? "\r\n" : "\n";
}

bool endsWithBlankLine(std::string_view text)
{
    // The text must not be empty, or size() - 1 would wrap around, and it should end in a line
    // feed, which is dropped here; apply ensures both. "a=1\n" then ends with "a=1", not blank,
    // while "a=1\n\n" ends with an empty line.
    const std::string_view last = text.substr(0, text.size() - 1);
    const auto feed = last.rfind('\n');
    const std::string_view line = feed == std::string_view::npos ? last : last.substr(feed + 1);
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

void apply(std::string& text, const SettingWrite& write)
{
    const Place place = locate(text, write.section, write.key);
    if (place.keyLine) {
        // Only the value's bytes change, so the key keeps its letter case and the blanks before
        // "="; "Key = old" set to "new" becomes "Key =new".
        text.replace(place.keyLine->valueBegin, place.keyLine->valueEnd - place.keyLine->valueBegin, write.value);
        return;
    }
    const std::string eol = lineEnding(text);
    const std::string keyLine = write.key + "=" + write.value + eol;
    // Whatever is added after the last line starts on a line of its own.
    const bool openLastLine = !text.empty() && text.back() != '\n';
    if (place.insertAt) {
        std::size_t at = *place.insertAt;
        // Without this line ending, a key added after a final "x=1" would join its value; the
        // insert position then moves to the new end.
        if (at == text.size() && openLastLine) {
            text += eol;
            at = text.size();
        }
        text.insert(at, keyLine);
        return;
    }
    if (openLastLine)
        text += eol;
    if (!text.empty() && !endsWithBlankLine(text))
        text += eol;
    // A key k with value v for a new section S turns "a=1" into "a=1\n\n[S]\nk=v\n".
    text += "[" + write.section + "]" + eol + keyLine;
}

} // namespace

std::optional<std::string> iniValue(std::string_view text, std::string_view section, std::string_view key)
{
    const Place place = locate(text, section, key);
    if (!place.keyLine)
        return std::nullopt;
    return std::string(text.substr(place.keyLine->valueBegin, place.keyLine->valueEnd - place.keyLine->valueBegin));
}

bool iniStorable(const SettingWrite& write)
{
    const auto padded = [](std::string_view s) { return s.empty() || trimmed(s).size() != s.size(); };
    if (hasLineBreak(write.section) || hasLineBreak(write.key) || hasLineBreak(write.value))
        return false;
    if (padded(write.section) || write.section.find(']') != std::string::npos)
        return false;
    if (padded(write.key) || write.key.find('=') != std::string::npos)
        return false;
    // front() needs a key that is not empty, which the `padded` check above has ensured.
    return write.key.front() != '[' && write.key.front() != ';' && write.key.front() != '#';
}

std::string iniWithValues(std::string_view text, const std::vector<SettingWrite>& writes)
{
    std::string result(text);
    for (const SettingWrite& write : writes)
        apply(result, write);
    return result;
}

} // namespace platform
