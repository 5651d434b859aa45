/*
 * Turns paths between QString and the byte strings the platform layer takes, and runs normalPath
 * and sameFile on top of that crossing. On Windows both directions are plain UTF-8 conversions.
 * Elsewhere pathFromNative decodes one character at a time and escapes each byte that fits none,
 * and nativePath undoes exactly those escapes, so the two functions have to agree on what counts
 * as valid UTF-8.
 */
#include "components/NativePath.h"

#include "platform/Paths.h"
#include "platform/Platform.h"

namespace components {

QString normalPath(const QString& path)
{
    return pathFromNative(platform::normalPath(nativePath(path)));
}

bool sameFile(const QString& a, const QString& b)
{
    return platform::sameFile(nativePath(a), nativePath(b));
}

namespace {

// Added to a byte from 0x80 up: a stray 0xE9 is held as U+DCE9, and subtracting the base gives
// 0xE9 back.
constexpr char16_t EscapeBase = 0xDC00;

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 character at `at` and its code point; 0 when there is none.
int utf8Character(const std::string& text, std::size_t at, char32_t& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    const std::size_t left = text.size() - at;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    int length = 0;
    char32_t lowest = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of codes below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop, so a character cut off at the end of the text is never read past
    // it.
    if (left < std::size_t(length))
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(byte(std::size_t(i))))
            return 0;
        code = (code << 6) | (byte(std::size_t(i)) & 0x3F);
    }
    // Surrogates must fail here: ED B3 A9 would decode to U+DCE9, which nativePath would write as
    // the single byte E9.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string nativePath(const QString& path)
{
    // QFile::encodeName gives the ANSI code page on Windows, which loses every letter outside it.
    if (platform::isWindows)
        return path.toStdString();
    std::string out;
    out.reserve(std::size_t(path.size()));
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path.at(i).unicode();
        // Real pairs go first: the low half of U+1F4E9 is 0xDCE9, which the next test would take
        // for an escaped byte.
        if (QChar::isHighSurrogate(unit) && i + 1 < path.size() && path.at(i + 1).isLowSurrogate()) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, path.at(i + 1).unicode()));
            ++i;
        } else if (unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF) {
            out += char(unit - EscapeBase);
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

QString pathFromNative(const std::string& path)
{
    if (platform::isWindows)
        return QString::fromStdString(path);
    QString out;
    out.reserve(qsizetype(path.size()));
    for (std::size_t i = 0; i < path.size();) {
        char32_t code = 0;
        if (const int length = utf8Character(path, i, code)) {
            out.append(QString::fromUcs4(&code, 1));
            i += std::size_t(length);
        } else {
            // Only one byte is used up, so a valid character starting at the next one is still
            // found.
            out.append(QChar(char16_t(EscapeBase + static_cast<unsigned char>(path[i]))));
            ++i;
        }
    }
    return out;
}

} // namespace components
