#pragma once
// How received bytes read in the monitor: as text (decoded as UTF-8 or Windows-1252, every control
// byte shown as its control picture, never dropped) or as hex rows with offsets, with a timestamp
// before each line when asked. The formatter keeps what a chunk leaves unfinished (half a UTF-8
// character, a line not yet ended) for the next one, so the text does not depend on how the bytes
// were split.

#include <cstdint>
#include <string>

namespace serial {

enum class Encoding { Utf8, Windows1252 };

std::string encodingText(Encoding encoding);

class ReceiveFormatter {
public:
    ReceiveFormatter(Encoding encoding, bool hex, bool timestamps);

    // The UTF-8 text to append for `bytes`; lines are separated by '\n'. `stamp` is put, with a
    // blank, before each line that begins in this chunk ("12:00:01.250").
    std::string feed(const std::string& bytes, const std::string& stamp);

    // Goes on from a view that holds text already: the hex offsets from `offset`, and the next text
    // on a line of its own when `midView`.
    void continueAt(std::uint64_t offset, bool midView)
    {
        m_offset = offset;
        m_firstLine = !midView;
    }
    // Bytes seen so far (the hex view's next offset).
    std::uint64_t offset() const { return m_offset; }
    // Whether the text so far ends inside a line.
    bool midLine() const { return !m_atLineStart; }

private:
    void appendText(std::string& out, unsigned char byte, const std::string& stamp);
    void appendHex(std::string& out, const std::string& bytes, const std::string& stamp);
    void beginLine(std::string& out, const std::string& stamp);

    Encoding m_encoding;
    bool m_hex;
    bool m_timestamps;
    std::uint64_t m_offset = 0;
    bool m_atLineStart = true;
    bool m_afterCR = false;
    std::string m_partial; // the first bytes of a UTF-8 character still to come
    bool m_firstLine = true;
};

// The control picture or code point for a single byte: 00-1F as U+2400-U+241F, 7F as U+2421.
std::string controlPicture(unsigned char byte);

} // namespace serial
