/*
 * Checks how the device list is split into lines, filtered by dialect and searched for the port
 * sizes of one device. Most tests share a small sample full of irregular lines and a set of
 * earlier port values, so that it shows which ports a lookup changed and which it left. The last
 * test reads the real device.ide and holds its lines to the strict form that wellFormed describes,
 * which is narrower than what the reader accepts.
 */
#include "app/logic/DeviceCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace app;
using editor::DevicePorts;

namespace {

// Builds the ports from values in key order, GPIO first. A short list leaves the rest at 0, as
// ports({6}) does; a list must not hold more than DevicePortCount values, since each goes straight
// into the next slot.
DevicePorts ports(std::initializer_list<int> values)
{
    DevicePorts p;
    std::size_t i = 0;
    for (int v : values)
        p.value[i++] = v;
    return p;
}

// "PIC<digits and capitals>:", then " PBC" or not, then " KEY=n" keys in table order, n in 1..8.
bool wellFormed(const std::string& line)
{
    const std::size_t colon = line.find(':');
    // A colon at index 3 would mean PIC with no name after it.
    if (line.rfind("PIC", 0) != 0 || colon == std::string::npos || colon == 3)
        return false;
    for (std::size_t i = 3; i < colon; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i])) && !std::isupper(static_cast<unsigned char>(line[i])))
            return false;
    }
    std::string rest = line.substr(colon + 1);
    // Only the four characters of the mark go, so the blank before the first key is still there
    // for the loop.
    if (rest.rfind(" PBC", 0) == 0)
        rest.erase(0, 4);
    int nextKey = 0;
    while (!rest.empty()) {
        int key = nextKey;
        // The search starts after the last key taken, so a key that is repeated or out of order
        // runs to the end of the table. In PORTB=8 PORTA=5, PORTB is key 2, the search goes on
        // from 3 and PORTA, key 1, is not met. Comparing from position 1 skips the blank.
        while (key < editor::DevicePortCount && rest.compare(1, portKey(key).size(), portKey(key)) != 0)
            ++key;
        if (rest[0] != ' ' || key == editor::DevicePortCount)
            return false;
        // For " PORTA=5" the key has 6 characters, so the digit stands at 7 and 8 characters are
        // erased. In PORTA=10 the 0 would be left over and fail the test for a blank on the next
        // round.
        const std::size_t digit = 1 + portKey(key).size();
        if (digit >= rest.size() || rest[digit] < '1' || rest[digit] > '8')
            return false;
        rest.erase(0, digit + 1);
        nextKey = key + 1;
    }
    return true;
}

// No sample line gives a port the value 9, so a 9 in a result is a port that was not written.
const DevicePorts previous = ports({9, 9, 9, 9, 9, 9, 9, 9, 9, 9});

const std::vector<std::string> sample = {
    "PIC16F84: PBC PORTA=5 PORTB=8", "PIC18F452: PORTA=7 PORTB=8 PORTC=8 PORTD=8 PORTE=3",
    "a line without a colon PBC",    "PIC12F675: pbc gpio=6",
    "pic12c508: PBC GPIO=6",         "PIC16F628: PBC PORTB=10 porta=8",
    "PIC16F84: PBC PORTA=4",         "PIC16BAD: PBC GPIO=1 PORTA=3 PORTB=x PORTC=2",
    "PIC16END: PBC PORTA=2 PORTB=",  "PIC10NONE:",
    " PIC 16F877 : PBC PORTD=8",
};

TEST(DeviceCatalogue, ListsByDialectInFileOrder)
{
    // The line without a colon is left out, while a repeated name stays twice. Names are listed as
    // written, with their blanks and small letters.
    EXPECT_EQ(listDevices(sample, true),
              (std::vector<std::string>{"PIC16F84", "PIC18F452", "PIC12F675", "pic12c508", "PIC16F628", "PIC16F84",
                                        "PIC16BAD", "PIC16END", "PIC10NONE", " PIC 16F877 "}));
    // PicBasic lists only lines with the PBC mark in capitals, so PIC12F675 with its small pbc is
    // missing here although it is in the list above.
    EXPECT_EQ(listDevices(sample, false), (std::vector<std::string>{"PIC16F84", "pic12c508", "PIC16F628", "PIC16F84",
                                                                    "PIC16BAD", "PIC16END", " PIC 16F877 "}));
    EXPECT_TRUE(listDevices({}, true).empty());
}

TEST(DeviceCatalogue, ReadsPortsOfTheFirstMatchingLine)
{
    struct Case {
        const char* device;
        DevicePorts expected;
    };
    const Case cases[] = {
        {"PIC16F84", ports({0, 5, 8, 0, 0, 0, 0, 0, 0, 0})}, // the first of two lines
        {"PIC18F452", ports({0, 7, 8, 8, 8, 3, 0, 0, 0, 0})},
        {"PIC12F675", ports({6, 0, 0, 0, 0, 0, 0, 0, 0, 0})}, // key in small letters
        {"pic12c508", ports({6, 0, 0, 0, 0, 0, 0, 0, 0, 0})}, // name in small letters
        {"PIC16F628", ports({0, 8, 1, 0, 0, 0, 0, 0, 0, 0})}, // two digits: the first counts
        {"PIC10NONE", DevicePorts{}},                         // no keys: all ports 0
        {" PIC 16F877 ", ports({0, 0, 0, 0, 8, 0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        // The nines go in as earlier values, so the zeros expected above prove that a port without
        // a key is cleared, not kept.
        const PortReadResult result = readDevicePorts(sample, c.device, previous);
        EXPECT_TRUE(result.found) << c.device;
        EXPECT_EQ(result.ports, c.expected) << c.device;
        EXPECT_FALSE(result.badKeyIndex.has_value()) << c.device;
        EXPECT_FALSE(result.error.has_value()) << c.device;
    }
}

TEST(DeviceCatalogue, NameNotFoundKeepsPreviousPorts)
{
    // A name must match in full and in case: PIC16F8 is only the start of a listed name, and
    // pic16f84 differs from its line in case.
    for (const char* device : {"PIC12C508", "pic16f84", "PIC16F8", "a line without a colon PBC", "PIC99X"}) {
        const PortReadResult result = readDevicePorts(sample, device, previous);
        EXPECT_FALSE(result.found) << device;
        EXPECT_EQ(result.ports, previous) << device;
        EXPECT_FALSE(result.error.has_value()) << device;
    }
}

TEST(DeviceCatalogue, ANameHoldingANulIsNoDevice)
{
    using namespace std::string_literals;
    // The compiler's script and the programmer's arguments would each cut such a name elsewhere.
    const std::vector<std::string> lines = {"PIC16\0F84: PBC PORTA=5 PORTB=8"s, "\0: PBC GPIO=1"s,
                                            "PIC16F628: PBC PORTB=8 \0"s};
    // A NUL spoils a line only when it stands in the name; the one after the keys of PIC16F628
    // does no harm.
    EXPECT_EQ(listDevices(lines, true), std::vector<std::string>{"PIC16F628"});
    EXPECT_EQ(listDevices(lines, false), std::vector<std::string>{"PIC16F628"});
    // PIC16 is what the first name would become if it were cut at its NUL, and it must not match
    // either.
    for (const std::string& device : {"PIC16\0F84"s, "PIC16"s, "\0"s}) {
        const PortReadResult result = readDevicePorts(lines, device, previous);
        EXPECT_FALSE(result.found);
        EXPECT_EQ(result.ports, previous);
    }
    EXPECT_TRUE(readDevicePorts(lines, "PIC16F628", previous).found);
}

TEST(DeviceCatalogue, KeyWithoutDigitStopsWithTypeMismatch)
{
    struct Case {
        const char* device;
        int badKey;
        DevicePorts expected;
    };
    // Keys are read in table order and reading stops at the first bad one, index 2 for PORTB.
    // PIC16BAD has GPIO=1 and PORTA=3 stored by then, and its valid PORTC=2 is never reached, so
    // slots 2 to 9 keep their 9. PIC16END has no GPIO key, which sets slot 0 to 0 before the stop.
    const Case cases[] = {
        {"PIC16BAD", 2, ports({1, 3, 9, 9, 9, 9, 9, 9, 9, 9})},
        {"PIC16END", 2, ports({0, 2, 9, 9, 9, 9, 9, 9, 9, 9})}, // nothing after the key
    };
    for (const Case& c : cases) {
        const PortReadResult result = readDevicePorts(sample, c.device, previous);
        EXPECT_TRUE(result.found) << c.device;
        EXPECT_EQ(result.badKeyIndex, c.badKey) << c.device;
        ASSERT_TRUE(result.error.has_value()) << c.device;
        EXPECT_EQ(result.error->number, components::ErrTypeMismatch);
        EXPECT_EQ(result.error->description, "Type mismatch");
        EXPECT_EQ(result.ports, c.expected) << c.device;
    }
}

TEST(DeviceCatalogue, PortKeysInTableOrder)
{
    const char* const keys[] = {
        "GPIO=", "PORTA=", "PORTB=", "PORTC=", "PORTD=", "PORTE=", "PORTF=", "PORTG=", "PORTH=", "PORTJ="};
    // The index of a key is also the slot of its port in DevicePorts. The letters skip I, so PORTJ
    // is slot 9.
    for (int i = 0; i < editor::DevicePortCount; ++i)
        EXPECT_EQ(portKey(i), keys[i]);
}

TEST(DeviceCatalogue, SplitsLinesAtAnyLineEnd)
{
    // A carriage return with its line feed counts as one line end. An empty line in the middle is
    // kept, but a closing line end adds none.
    EXPECT_EQ(splitLines("A:\r\nB:\nC:\rD:"), (std::vector<std::string>{"A:", "B:", "C:", "D:"}));
    EXPECT_EQ(splitLines("A:\n\nB:\r\n"), (std::vector<std::string>{"A:", "", "B:"}));
    EXPECT_TRUE(splitLines("").empty());
}

TEST(DeviceCatalogue, CommittedDeviceList)
{
    // Binary mode keeps Windows from turning line ends into plain line feeds, which would hide the
    // carriage returns looked for below.
    std::ifstream file(RAVELIN_SOURCE_DIR "/device.ide", std::ios::binary);
    ASSERT_TRUE(file.is_open());
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    const std::vector<std::string> lines = splitLines(bytes);
    // Without this, an empty or nearly empty file would pass the loop below unnoticed.
    ASSERT_GT(lines.size(), 100u);

    for (const std::string& line : lines)
        EXPECT_TRUE(wellFormed(line)) << line;
    // The checker is tried on bad lines too: keys out of order, a digit above 8, an unknown key
    // and a missing blank.
    EXPECT_FALSE(wellFormed("PIC16F84: PORTB=8 PORTA=5"));
    EXPECT_FALSE(wellFormed("PIC16F84: PORTA=9"));
    EXPECT_FALSE(wellFormed("PIC16F84: PORTI=1"));
    EXPECT_FALSE(wellFormed("PIC16F84:PORTA=5"));

    for (bool pbpMode : {true, false}) {
        const std::vector<std::string> names = listDevices(lines, pbpMode);
        // A lookup takes the first matching line, so a second PIC16F84 line would never be read.
        EXPECT_EQ(std::count(names.begin(), names.end(), "PIC16F84"), 1) << pbpMode;
    }
    const std::vector<std::string> picBasic = listDevices(lines, false);
    EXPECT_EQ(std::count(picBasic.begin(), picBasic.end(), "PIC18F452"), 0);
    EXPECT_EQ(std::count(picBasic.begin(), picBasic.end(), "PIC16F1827"), 0);

    const PortReadResult f84 = readDevicePorts(lines, "PIC16F84", DevicePorts{});
    EXPECT_TRUE(f84.found);
    EXPECT_EQ(f84.ports, ports({0, 5, 8, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(readDevicePorts(lines, "PIC12F675", DevicePorts{}).ports, ports({6}));
}

} // namespace
