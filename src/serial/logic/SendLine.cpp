/*
 * Turns the send line into bytes and looks up a baud rate in program source. sendBytes takes one
 * of two paths: text is encoded and given its line ending, while hex words are parsed one by one
 * and the first bad word rejects the whole line. hserBaud is independent of both and scans the
 * source line by line until a usable rate turns up.
 */
#include "serial/logic/SendLine.h"

#include <cctype>
#include <sstream>

namespace serial {

namespace {

// Windows-1252 for the characters it has; '?' for the others.
std::string toWindows1252(const std::string& utf8)
{
    static const char32_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Rebuilds the code point from the lead's payload bits and 6 bits of each continuation. E2
        // 82 AC gives 0x02, then 0x82, then 0x20AC, which the table below finds at index 0 and
        // maps to byte 0x80.
        char32_t c = lead;
        int length = 1;
        if (lead >= 0xF0)
            c = lead & 0x07, length = 4;
        else if (lead >= 0xE0)
            c = lead & 0x0F, length = 3;
        else if (lead >= 0xC0)
            c = lead & 0x1F, length = 2;
        // The size test keeps a character cut off at the end of the text from reading past it.
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (high[k] != 0 && high[k] == c)
                mapped = static_cast<char>(0x80 + k);
        out += mapped;
    }
    return out;
}

} // namespace

std::string lineEndingBytes(LineEnding ending)
{
    switch (ending) {
    case LineEnding::CR:
        return "\r";
    case LineEnding::LF:
        return "\n";
    case LineEnding::CRLF:
        return "\r\n";
    case LineEnding::None:
        break;
    }
    return {};
}

SendBytes sendBytes(const std::string& line, bool hex, LineEnding ending, Encoding encoding)
{
    // Text mode accepts an empty line: with a line ending chosen, just the ending is sent, and
    // without one the result is an empty string, not a fault.
    if (!hex) {
        std::string bytes = encoding == Encoding::Utf8 ? line : toWindows1252(line);
        return {bytes + lineEndingBytes(ending), {}};
    }
    std::string bytes;
    std::string spaced = line;
    for (char& c : spaced)
        if (c == ',')
            c = ' ';
    std::istringstream words(spaced);
    std::string word;
    while (words >> word) {
        std::string digits = word;
        // The prefix is removed only when something follows it, so a bare 0x stays as it is and
        // fails the digit test on its x.
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
            digits = digits.substr(2);
        // One or two digits keep the value within a byte: 5 gives 0x05 and FF gives 255, while 100
        // is refused. It also keeps stoi from throwing.
        bool good = !digits.empty() && digits.size() <= 2;
        for (const char c : digits)
            good = good && std::isxdigit(static_cast<unsigned char>(c));
        if (!good)
            return {std::nullopt, "Not a hex byte: " + word};
        bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
    }
    if (bytes.empty())
        return {std::nullopt, "No bytes to send."};
    return {bytes, {}};
}

std::optional<long> hserBaud(const std::string& source)
{
    std::istringstream lines(source);
    std::string line;
    while (std::getline(lines, line)) {
        // A comment begins at ' or ; and runs to the end of the line.
        const auto comment = line.find_first_of("';");
        if (comment != std::string::npos)
            line.erase(comment);
        std::istringstream words(line);
        std::string define, name, value;
        if (!(words >> define >> name >> value))
            continue;
        auto upper = [](std::string s) {
            for (char& c : s)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return s;
        };
        if (upper(define) != "DEFINE" || upper(name) != "HSER_BAUD")
            continue;
        // Seven digits at most, 9999999, always fit a long, so stol cannot throw. A value that
        // fails here, or is 0, does not end the search: a later DEFINE may still supply the rate.
        if (value.find_first_not_of("0123456789") != std::string::npos || value.size() > 7)
            continue;
        const long rate = std::stol(value);
        if (rate > 0)
            return rate;
    }
    return std::nullopt;
}

} // namespace serial
