/*
 * Turns received bytes into the UTF-8 text that the view appends. feed hands a chunk whole to
 * appendHex or byte by byte to appendText, and both open their lines through beginLine, which
 * places the line break and the stamp. The running offset, the line and CR flags and an unfinished
 * UTF-8 character live in the formatter between calls, so the chunks of one stream must go through
 * the same object in the order they arrived.
 */
#include "serial/logic/ReceiveText.h"

#include <array>
#include <cstdio>

namespace serial {

namespace {

// Picks the shortest UTF-8 form by range. 0x20AC is below 0x10000, so it takes three bytes: E2
// from the top 4 bits, 82 from the middle 6 and AC from the low 6.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Windows-1252 0x80-0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<char32_t, 32> cp1252High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A byte that reads as no character: shown as <XX>.
std::string rawByte(unsigned char byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "<%02X>", byte);
    return text;
}

// Gives the length a lead byte announces, or 0 when the byte cannot start a character: 80-BF are
// continuations, C0 and C1 could begin only overlong forms, and F5 upwards would pass U+10FFFF.
int utf8Length(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether `bytes` (a lead byte and its continuations so far) may still become a character.
bool utf8Prefix(const std::string& bytes)
{
    // Needs at least one byte, and a lead that utf8Length has accepted: the lead itself is not
    // checked here.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if ((b & 0xC0) != 0x80)
            return false;
        // The second byte settles what the lead leaves open: a low one after E0 or F0 makes an
        // overlong form, a high one after ED a surrogate, and a high one after F4 passes U+10FFFF.
        // ED A0 is thus refused at its second byte.
        if (i == 1 && ((lead == 0xE0 && b < 0xA0) || (lead == 0xED && b > 0x9F) || (lead == 0xF0 && b < 0x90) ||
                       (lead == 0xF4 && b > 0x8F)))
            return false;
    }
    return true;
}

} // namespace

std::string encodingText(Encoding encoding)
{
    return encoding == Encoding::Utf8 ? "UTF-8" : "Windows-1252";
}

std::string controlPicture(unsigned char byte)
{
    std::string out;
    appendUtf8(out, byte == 0x7F ? char32_t{0x2421} : char32_t{0x2400} + byte);
    return out;
}

ReceiveFormatter::ReceiveFormatter(Encoding encoding, bool hex, bool timestamps)
    : m_encoding(encoding), m_hex(hex), m_timestamps(timestamps)
{
}

// The line break is written when the next line begins, not when the last one ends, so the text
// does not finish with an empty line while nothing more has arrived.
void ReceiveFormatter::beginLine(std::string& out, const std::string& stamp)
{
    if (!m_firstLine)
        out += '\n';
    m_firstLine = false;
    m_atLineStart = false;
    if (m_timestamps) {
        out += stamp;
        out += ' ';
    }
}

std::string ReceiveFormatter::feed(const std::string& bytes, const std::string& stamp)
{
    std::string out;
    if (m_hex) {
        appendHex(out, bytes, stamp);
    } else {
        for (const char byte : bytes)
            appendText(out, static_cast<unsigned char>(byte), stamp);
    }
    // Advanced after the chunk is formatted, since appendHex starts from the old value; text mode
    // counts too.
    m_offset += bytes.size();
    return out;
}

void ReceiveFormatter::appendText(std::string& out, unsigned char byte, const std::string& stamp)
{
    // A line ends after LF, and after a CR that no LF follows.
    if (m_afterCR) {
        // For CR LF the flag is dropped here and the LF stays on the CR's line, then ends it. For
        // CR followed by A, the A opens a new line. The flag outlives the chunk, so a pair split
        // between two chunks still ends one line.
        m_afterCR = false;
        if (byte != 0x0A)
            m_atLineStart = true;
    }
    if (!m_partial.empty()) {
        std::string next = m_partial + static_cast<char>(byte);
        if (utf8Prefix(next)) {
            const auto lead = static_cast<unsigned char>(next[0]);
            if (static_cast<int>(next.size()) == utf8Length(lead)) {
                out += next;
                m_partial.clear();
            } else {
                m_partial = next;
            }
            return;
        }
        // The character broke off: its bytes are shown one by one, then this byte on its own.
        for (const char b : m_partial)
            out += rawByte(static_cast<unsigned char>(b));
        m_partial.clear();
    }
    // Comes after the unfinished character is dealt with: its lead byte has already opened the
    // line, with the stamp of the chunk that brought the lead.
    if (m_atLineStart)
        beginLine(out, stamp);
    if (byte < 0x20 || byte == 0x7F) {
        out += controlPicture(byte);
        if (byte == 0x0A)
            m_atLineStart = true;
        else if (byte == 0x0D)
            m_afterCR = true;
        return;
    }
    if (byte < 0x80) {
        out += static_cast<char>(byte);
        return;
    }
    if (m_encoding == Encoding::Windows1252) {
        const char32_t c = byte < 0xA0 ? cp1252High[byte - 0x80] : char32_t{byte};
        if (c == 0)
            out += rawByte(byte);
        else
            appendUtf8(out, c);
        return;
    }
    if (utf8Length(byte) == 0)
        out += rawByte(byte);
    else
        m_partial = std::string(1, static_cast<char>(byte));
}

void ReceiveFormatter::appendHex(std::string& out, const std::string& bytes, const std::string& stamp)
{
    // One row per 16 bytes of the offset; a chunk that ends inside a row leaves the rest of the row
    // to the next one, which begins its own row at its own offset.
    std::uint64_t offset = m_offset;
    std::size_t i = 0;
    while (i < bytes.size()) {
        m_atLineStart = true;
        beginLine(out, stamp);
        char head[24];
        std::snprintf(head, sizeof head, "%08llX ", static_cast<unsigned long long>(offset));
        out += head;
        std::string ascii;
        // Starting at offset 20 with 40 bytes, the rows hold 12, 16 and 12 bytes, because a row
        // stops where the offset reaches a multiple of 16.
        do {
            const auto b = static_cast<unsigned char>(bytes[i]);
            char cell[4];
            std::snprintf(cell, sizeof cell, " %02X", b);
            out += cell;
            ascii += (b >= 0x20 && b < 0x7F) ? static_cast<char>(b) : '.';
            ++i;
            ++offset;
        } while (i < bytes.size() && offset % 16 != 0);
        out += "  |" + ascii + "|";
    }
    m_atLineStart = true;
}

} // namespace serial
