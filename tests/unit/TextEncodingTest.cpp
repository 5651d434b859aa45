// The UTF-8 check and the Windows-1252 codec the editor shows 8-bit files with.
#include "components/logic/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace components;

namespace {

TEST(TextEncodingTest, ValidUtf8)
{
    // The length 13 is given because a plain literal would end at the NUL. "BOM" is a literal of
    // its own because B is a hex digit and would be read into the \xbf escape.
    const struct {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {std::string("plain\0ascii\r\n", 13), true},
        {"caf\xc3\xa9", true},      // é
        {"\xe2\x82\xac", true},     // €
        {"\xf0\x9f\x98\x80", true}, // U+1F600
        {"\xef\xbb\xbf"
         "BOM",
         true},
        {"caf\xe9", false},              // Windows-1252 é
        {"\x93quoted\x94", false},       // Windows-1252 curly quotes
        {"\xc3", false},                 // cut short
        {"\xc0\xaf", false},             // overlong '/'
        {"\xe0\x80\xaf", false},         // overlong, three bytes
        {"\xed\xa0\x80", false},         // a surrogate
        {"\xf4\x90\x80\x80", false},     // above U+10FFFF
        {"\x80", false},                 // a lone continuation byte
        {"\xf8\x88\x80\x80\x80", false}, // five-byte form
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(TextEncodingTest, Windows1252Characters)
{
    // Windows-1252 assigns no character to 0x81, 0x8d, 0x8f, 0x90 and 0x9d. They map to the
    // control character of the same number, 0x81 to U+0081 (C2 81), so that no byte is lost on the
    // way back.
    const struct {
        unsigned char byte;
        const char* utf8;
    } cases[] = {
        {0x41, "A"},
        {0x80, "\xe2\x82\xac"},
        {0x81, "\xc2\x81"},
        {0x8a, "\xc5\xa0"},
        {0x8d, "\xc2\x8d"},
        {0x8f, "\xc2\x8f"},
        {0x90, "\xc2\x90"},
        {0x91, "\xe2\x80\x98"},
        {0x93, "\xe2\x80\x9c"},
        {0x94, "\xe2\x80\x9d"},
        {0x96, "\xe2\x80\x93"},
        {0x99, "\xe2\x84\xa2"},
        {0x9d, "\xc2\x9d"},
        {0x9f, "\xc5\xb8"},
        {0xa0, "\xc2\xa0"},
        {0xe9, "\xc3\xa9"},
        {0xff, "\xc3\xbf"},
    };
    for (const auto& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(windows1252ToUtf8(byte), c.utf8) << int(c.byte);
        EXPECT_EQ(utf8ToWindows1252(c.utf8), byte) << int(c.byte);
    }
}

TEST(TextEncodingTest, EveryByteRoundTrips)
{
    std::string all;
    // The counter is an int because an unsigned char would wrap at 255 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string text = windows1252ToUtf8(all);
    EXPECT_TRUE(isValidUtf8(text));
    EXPECT_EQ(utf8ToWindows1252(text), all);
}

TEST(TextEncodingTest, CharactersWithoutAByteDoNotEncode)
{
    // One character without a byte refuses the whole text; nothing is replaced. U+0080 (C2 80) is
    // refused because byte 0x80 already stands for the euro sign. "ok \xc3" fails for another
    // reason: it is cut short.
    for (const char* text : {"\xe2\x86\x92", "\xc4\x80", "\xc2\x80", "\xf0\x9f\x98\x80", "\xce\xb1", "ok \xc3"}) {
        EXPECT_EQ(utf8ToWindows1252(text), std::nullopt) << text;
    }
    // The three bytes of the euro sign shrink to the single byte 0x80, while ASCII and the line
    // end pass unchanged.
    EXPECT_EQ(utf8ToWindows1252("HIGH PORTB \xe2\x82\xac 5\r\n"), "HIGH PORTB \x80 5\r\n");
}

} // namespace
