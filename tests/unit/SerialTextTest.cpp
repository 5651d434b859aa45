// How the serial monitor reads received bytes and what its send line puts on the wire.
#include "serial/logic/FaultText.h"
#include "serial/logic/ReceiveText.h"
#include "serial/logic/SendLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using serial::Encoding;
using serial::LineEnding;
using serial::ReceiveFormatter;

namespace {

// The visible signs for the two control bytes, in UTF-8, so that the expected texts below can be
// put together from them.
const std::string CR = "\xE2\x90\x8D"; // U+240D
const std::string LF = "\xE2\x90\x8A"; // U+240A

TEST(ReceiveTextTest, TextShowsEveryControlByteAndBreaksLinesAfterLfAndALoneCr)
{
    struct Case {
        std::string bytes;
        std::string shown;
    };
    // The break is written only when another byte follows the line end: "a\nb\n" breaks after the
    // first LF and not after the last. CR LF counts as one line end, with both signs shown before
    // the break. Bytes that form no character appear as hex in angle brackets.
    const Case cases[] = {
        {"abc", "abc"},
        {"a\r\nb", "a" + CR + LF + "\nb"},
        {"a\rb", "a" + CR + "\nb"},
        {"a\nb\n", "a" + LF + "\nb" + LF},
        {std::string("\0\x1b\x7f", 3), "\xE2\x90\x80\xE2\x90\x9B\xE2\x90\xA1"},
        {"\xC3\xA9", "\xC3\xA9"},         // é in UTF-8
        {"\xFF", "<FF>"},                 // no UTF-8 byte
        {"\xC3(", "<C3>("},               // a character broken off
        {"\xE2\x82\xAC", "\xE2\x82\xAC"}, // the euro sign
    };
    for (const Case& c : cases) {
        // A formatter carries state from one feed to the next, so each case needs a new one.
        ReceiveFormatter f(Encoding::Utf8, false, false);
        EXPECT_EQ(f.feed(c.bytes, "t"), c.shown) << c.bytes;
    }
}

TEST(ReceiveTextTest, TheTextDoesNotDependOnHowTheBytesWereSplit)
{
    const std::string bytes = "x\xE2\x82\xAC\r\n\xC3\xA9y\rz";
    ReceiveFormatter whole(Encoding::Utf8, false, true);
    const std::string once = whole.feed(bytes, "T");
    // The cuts at 2 and 3 fall inside the euro sign, 5 between CR and LF, and 7 inside the é. Each
    // half must wait for the other without an extra line break or stamp.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        ReceiveFormatter split(Encoding::Utf8, false, true);
        std::string twice = split.feed(bytes.substr(0, cut), "T");
        twice += split.feed(bytes.substr(cut), "T");
        EXPECT_EQ(twice, once) << "cut at " << cut;
    }
    // The stamp stands once at the start of each line, also after the lone CR.
    EXPECT_EQ(once, "T x\xE2\x82\xAC" + CR + LF + "\nT \xC3\xA9y" + CR + "\nT z");
}

TEST(ReceiveTextTest, Windows1252ReadsItsHighHalf)
{
    ReceiveFormatter f(Encoding::Windows1252, false, false);
    // 80 is the euro sign and E9 is é in Windows-1252, while 81 has no character there and is
    // shown as hex. A0 is a no-break space.
    EXPECT_EQ(f.feed("\x80\xE9\x81\xA0", ""), "\xE2\x82\xAC\xC3\xA9<81>\xC2\xA0");
}

TEST(ReceiveTextTest, HexRowsCarryTheirOffsets)
{
    ReceiveFormatter f(Encoding::Utf8, true, false);
    std::string bytes;
    // 18 bytes from 41 to 52 fill one row of 16 and leave two for a row at offset 10 hex.
    for (int b = 0x41; b < 0x41 + 18; ++b)
        bytes += static_cast<char>(b);
    EXPECT_EQ(f.feed(bytes, ""), "00000000  41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50  |ABCDEFGHIJKLMNOP|\n"
                                 "00000010  51 52  |QR|");
    // A new feed starts its own row at offset 12 hex, which is 18, and doesn't fill up the one
    // before. The stamp passed in is ignored because this formatter was made without stamps. The
    // length is given because the text holds a zero byte.
    EXPECT_EQ(f.feed(std::string("\0\n", 2), "12:00:00.000"), "\n00000012  00 0A  |..|");
    ReceiveFormatter stamped(Encoding::Utf8, true, true);
    EXPECT_EQ(stamped.feed("A", "12:00:00.000"), "12:00:00.000 00000000  41  |A|");
}

TEST(SendLineTest, TextTakesTheLineEndingAndHexNamesBytes)
{
    struct Case {
        std::string line;
        bool hex;
        LineEnding ending;
        Encoding encoding;
        std::optional<std::string> bytes;
        std::string fault;
    };
    // Either the bytes or a fault is filled in. Hex input takes no line ending even with CRLF
    // chosen, accepts blanks and commas between bytes, and reads a single digit as a byte. The
    // snowman has no place in Windows-1252 and is sent as a question mark.
    const std::vector<Case> cases = {
        {"hi", false, LineEnding::None, Encoding::Utf8, "hi", ""},
        {"hi", false, LineEnding::CR, Encoding::Utf8, "hi\r", ""},
        {"hi", false, LineEnding::LF, Encoding::Utf8, "hi\n", ""},
        {"hi", false, LineEnding::CRLF, Encoding::Utf8, "hi\r\n", ""},
        {"\xC3\xA9\xE2\x82\xAC\xE2\x98\x83", false, LineEnding::None, Encoding::Windows1252, "\xE9\x80?", ""},
        {"0x55 0xAA", true, LineEnding::CRLF, Encoding::Utf8, "\x55\xAA", ""},
        {"55 aa,0", true, LineEnding::None, Encoding::Utf8, std::string("\x55\xAA\0", 3), ""},
        {"0x123", true, LineEnding::None, Encoding::Utf8, std::nullopt, "Not a hex byte: 0x123"},
        {"0x", true, LineEnding::None, Encoding::Utf8, std::nullopt, "Not a hex byte: 0x"},
        {"  ", true, LineEnding::None, Encoding::Utf8, std::nullopt, "No bytes to send."},
    };
    for (const Case& c : cases) {
        const auto out = serial::sendBytes(c.line, c.hex, c.ending, c.encoding);
        EXPECT_EQ(out.bytes, c.bytes) << c.line;
        EXPECT_EQ(out.fault, c.fault) << c.line;
    }
}

TEST(SendLineTest, TheProgramsHserBaudIsFoundOutsideComments)
{
    struct Case {
        std::string source;
        std::optional<long> rate;
    };
    // A commented-out DEFINE is skipped and the search goes on, so the fourth source gives 4800
    // and not 19200. A value that is no number gives no rate, and neither does another HSER
    // setting.
    const Case cases[] = {
        {"DEFINE HSER_BAUD 19200\n", 19200},
        {"  define hser_baud   2400 ' slow\r\n", 2400},
        {"' DEFINE HSER_BAUD 19200\n", std::nullopt},
        {"; DEFINE HSER_BAUD 19200\nDEFINE HSER_BAUD 4800\n", 4800},
        {"DEFINE HSER_SPBRG 25\n", std::nullopt},
        {"DEFINE HSER_BAUD fast\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serial::hserBaud(c.source), c.rate) << c.source;
}

TEST(FaultTextTest, EachFaultNamesItsReason)
{
    using serial::PortFault;
    // The last argument adds the dialout advice to a permission fault; with a port that went away
    // it changes nothing. The third argument is the system's own text, which shows up below only
    // for PortFault::Other.
    EXPECT_EQ(serial::faultText(PortFault::Permission, "/dev/ttyUSB0", "", true),
              "Permission denied: /dev/ttyUSB0. Add your user to the dialout group (sudo adduser $USER dialout) and "
              "log in again.");
    EXPECT_EQ(serial::faultText(PortFault::Permission, "COM3", "", false), "Permission denied: COM3.");
    EXPECT_EQ(serial::faultText(PortFault::Busy, "COM3", "", false), "Port busy: COM3 is in use by another program.");
    EXPECT_EQ(serial::faultText(PortFault::Vanished, "/dev/ttyACM0", "", true), "Port closed: /dev/ttyACM0 went away.");
    EXPECT_EQ(serial::faultText(PortFault::Other, "COM1", "Unknown error", false), "Port error on COM1: Unknown error");
}

} // namespace
