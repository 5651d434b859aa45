/*
 * Writes a journal as a signature line, name=value lines, a blank line and the raw text, and reads
 * the same layout back strictly. Escaping keeps path, device and stamp on one line, and the stated
 * length lets the reader tell a whole text from a cut one. Parsing first gathers the header into a
 * map, then checks and converts the fields, and gives up at the first one that does not fit.
 */
#include "app/logic/JournalFormat.h"

#include <charconv>
#include <limits>
#include <map>

namespace app {

namespace {

constexpr std::string_view FirstLine = "Tallowby Lite journal 1";

// Paths and device names may hold any byte but the header is one line a field.
std::string escaped(std::string_view value)
{
    std::string out;
    for (char c : value) {
        // The backslash is doubled too: otherwise a path such as C:\new would read back with a
        // line break in it.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        // Steps onto the character after the backslash. A value that ends in a single backslash
        // has none and is refused, as is an escape the writer does not produce.
        if (++i == value.size())
            return std::nullopt;
        switch (value[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::optional<long long> number(std::string_view text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be compared as well:
    // "12x" parses as 12 but is refused. Empty and overflowing text come back as errors.
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

std::string renderJournal(const JournalEntry& entry)
{
    std::string out(FirstLine);
    out += "\npath=" + escaped(entry.path);
    out += "\nuntitled=" + std::string(entry.untitled ? "1" : "0");
    out += "\nencoding=" + std::string(entry.utf8 ? "UTF-8" : "Windows-1252");
    out += "\ndevice=" + escaped(entry.device);
    out += "\ncaret=" + std::to_string(entry.caretLine) + "," + std::to_string(entry.caretIndex);
    if (entry.loadedFile)
        out += "\nloaded=" + escaped(*entry.loadedFile);
    // Counts bytes, not characters. The text needs no escaping, since the reader takes it by this
    // length and not by lines.
    out += "\nlength=" + std::to_string(entry.text.size());
    out += "\n\n";
    out += entry.text;
    return out;
}

std::optional<JournalEntry> parseJournal(std::string_view bytes)
{
    std::map<std::string, std::string, std::less<>> fields;
    std::size_t at = 0;
    bool first = true;
    for (;;) {
        const std::size_t end = bytes.find('\n', at);
        // Header lines, the blank one included, must end in a newline, so a file cut inside its
        // header is refused here.
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        if (first) {
            if (line != FirstLine)
                return std::nullopt;
            first = false;
            continue;
        }
        // From here on `at` is the offset of the text's first byte.
        if (line.empty())
            break;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        // Splitting at the first equals sign leaves later ones in the value, so a path may contain
        // them. A repeated name keeps its first value, and an unknown name is stored but not
        // looked up.
        fields.emplace(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    const auto field = [&fields](std::string_view key) -> const std::string* {
        const auto found = fields.find(key);
        return found == fields.end() ? nullptr : &found->second;
    };
    const std::string* path = field("path");
    const std::string* untitled = field("untitled");
    const std::string* encoding = field("encoding");
    const std::string* device = field("device");
    const std::string* caret = field("caret");
    const std::string* length = field("length");
    if (!path || !untitled || !encoding || !device || !caret || !length)
        return std::nullopt;

    JournalEntry entry;
    const auto pathText = unescaped(*path);
    const auto deviceText = unescaped(*device);
    if (!pathText || !deviceText || (*untitled != "0" && *untitled != "1") ||
        (*encoding != "UTF-8" && *encoding != "Windows-1252"))
        return std::nullopt;
    entry.path = *pathText;
    entry.device = *deviceText;
    entry.untitled = *untitled == "1";
    entry.utf8 = *encoding == "UTF-8";
    // The one optional field: without it the stamp stays unset, which differs from a stamp that is
    // present and empty.
    if (const std::string* loaded = field("loaded")) {
        entry.loadedFile = unescaped(*loaded);
        if (!entry.loadedFile)
            return std::nullopt;
    }

    const std::size_t comma = caret->find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto line = number(std::string_view(*caret).substr(0, comma));
    const auto index = number(std::string_view(*caret).substr(comma + 1));
    const auto size = number(*length);
    if (!line || !index || !size || *line > std::numeric_limits<int>::max() || *index > std::numeric_limits<int>::max())
        return std::nullopt;
    entry.caretLine = int(*line);
    entry.caretIndex = int(*index);
    // A journal cut short, or with bytes after its text, is not the one that was written.
    if (bytes.size() - at != static_cast<unsigned long long>(*size))
        return std::nullopt;
    entry.text = std::string(bytes.substr(at));
    return entry;
}

} // namespace app
