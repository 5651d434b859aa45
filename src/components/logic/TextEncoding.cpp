/*
 * Converts text between Windows-1252 and UTF-8 and checks whether bytes are strict UTF-8. The way
 * to UTF-8 looks each byte up in a table built from HighControls; the way back decodes with
 * nextCode and searches the same HighControls, which keeps the two directions inverse. The check
 * uses nextCode too, so it refuses the same malformed sequences as the encoder.
 */
#include "components/logic/TextEncoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace components {
namespace {

// The characters of bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes the UTF-8 form of a character below U+10000; returns its length.
int putUtf8(char* out, char32_t code)
{
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
}

// The UTF-8 form of every byte, worked out once.
struct DecodeTable {
    // Three bytes are enough because no character of the code page reaches U+10000; length tells
    // how many are used.
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<unsigned char, 256> length{};
    DecodeTable()
    {
        for (unsigned b = 0; b < 256; ++b) {
            const char32_t code = (b >= 0x80 && b < 0xA0) ? HighControls[b - 0x80] : char32_t(b);
            length[b] = static_cast<unsigned char>(putUtf8(bytes[b].data(), code));
        }
    }
};

// Decodes one character at `p`, moving past it; nothing on a malformed sequence.
std::optional<char32_t> nextCode(const unsigned char*& p, const unsigned char* end)
{
    // The caller must make sure that p is before end. After a failure p may stand inside the
    // sequence, so callers stop there.
    const unsigned char lead = *p++;
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t min = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1, min = 0x80, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2, min = 0x800, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3, min = 0x10000, code = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is refused here, before the loop could read past
    // it.
    if (end - p < more)
        return std::nullopt;
    for (int i = 0; i < more; ++i, ++p) {
        if ((*p & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (*p & 0x3Fu);
    }
    // A value below min was written with too many bytes: C0 80 decodes to 0, under the 0x80 a
    // two-byte form needs.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return code;
}

std::optional<unsigned char> windows1252Byte(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<unsigned char>(code);
    // The index gives the byte back: U+20AC is at 0, so 0x80. U+0080 is not in the table and has
    // no byte.
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == code)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // Source text is nearly all ASCII: eight such bytes are passed in one step.
        std::uint64_t eight = 0;
        // The mask tests the top bit of all eight bytes, so byte order does not matter; memcpy
        // allows p to be unaligned.
        if (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080ull) == 0))
            p += 8;
        else if (*p < 0x80)
            ++p;
        else if (!nextCode(p, end))
            return false;
    }
    return true;
}

std::string windows1252ToUtf8(std::string_view bytes)
{
    static const DecodeTable table;
    // The first pass adds up the exact size, so the second can write through a bare pointer: bytes
    // 41 80 need 1 + 3 = 4.
    std::size_t size = 0;
    for (const char c : bytes)
        size += table.length[static_cast<unsigned char>(c)];
    std::string out(size, '\0');
    char* p = out.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            *p++ = c;
            continue;
        }
        std::memcpy(p, table.bytes[byte].data(), table.length[byte]);
        p += table.length[byte];
    }
    return out;
}

std::optional<std::string> utf8ToWindows1252(std::string_view utf8)
{
    std::string out(utf8.size(), '\0'); // never longer than its UTF-8
    char* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p < end) {
        if (*p < 0x80) {
            *o++ = static_cast<char>(*p++);
            continue;
        }
        const auto code = nextCode(p, end);
        if (!code)
            return std::nullopt;
        const auto byte = windows1252Byte(*code);
        if (!byte)
            return std::nullopt;
        *o++ = static_cast<char>(*byte);
    }
    // Cuts off the unused tail: a lone U+20AC takes three bytes in and one out.
    out.resize(std::size_t(o - out.data()));
    return out;
}

} // namespace components
