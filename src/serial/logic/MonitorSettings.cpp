/*
 * Translates between the strings of the settings store and the monitor's typed settings. On
 * reading, a key's text goes through a name table or a checked number parse, and what is refused
 * leaves the default in place. On writing, the functions return a list of entries for the caller
 * to apply and store nothing themselves. The same tables serve both directions, so a choice
 * written by name is found again when read.
 */
#include "serial/logic/MonitorSettings.h"

#include "workspace/logic/SerialPortName.h"

#include <array>
#include <utility>

namespace serial {

namespace {

constexpr const char* Section = workspace::SerialSection;

// The match is exact, including case: "Even" finds Parity::Even, "even" gives no value.
template <typename T, std::size_t N>
std::optional<T> lookup(const std::array<std::pair<const char*, T>, N>& table, const std::string& text)
{
    for (const auto& [name, value] : table)
        if (text == name)
            return value;
    return std::nullopt;
}

template <typename T, std::size_t N> std::string nameOf(const std::array<std::pair<const char*, T>, N>& table, T value)
{
    for (const auto& [name, entry] : table)
        if (entry == value)
            return name;
    // A value missing from the table takes the first entry's name, so the first entry should stay
    // the plain choice: "None", or "1" for stop bits.
    return table[0].first;
}

// These names are what gets stored. Changing one makes settings saved under the old name
// unreadable, and they then fall back to the default.
const std::array<std::pair<const char*, Parity>, 5> parities{{{"None", Parity::None},
                                                              {"Even", Parity::Even},
                                                              {"Odd", Parity::Odd},
                                                              {"Mark", Parity::Mark},
                                                              {"Space", Parity::Space}}};
const std::array<std::pair<const char*, StopBits>, 3> stopBitsNames{
    {{"1", StopBits::One}, {"1.5", StopBits::OneAndHalf}, {"2", StopBits::Two}}};
const std::array<std::pair<const char*, FlowControl>, 3> flows{
    {{"None", FlowControl::None}, {"Hardware", FlowControl::Hardware}, {"Software", FlowControl::Software}}};
const std::array<std::pair<const char*, LineEnding>, 4> endings{
    {{"None", LineEnding::None}, {"CR", LineEnding::CR}, {"LF", LineEnding::LF}, {"CRLF", LineEnding::CRLF}}};

std::string text(const char* key)
{
    return settings::read(Section, key, "");
}

// "0" or "1" as written; anything else is the default.
bool flag(const char* key, bool fallback)
{
    const std::string value = text(key);
    if (value == "1")
        return true;
    if (value == "0")
        return false;
    return fallback;
}

// Signs other than a minus, blanks and points are refused before parsing: "-1200" gives -1200,
// while "+5" and "1e3" give nothing. A misplaced minus, as in "1-2", passes this check and is left
// to toInteger. The limits of 100000 either way keep the cast to int from losing anything.
std::optional<int> wholeNumber(const char* key)
{
    const std::string value = text(key);
    if (value.empty() || value.find_first_not_of("-0123456789") != std::string::npos)
        return std::nullopt;
    const auto number = settings::toInteger(value);
    if (!number || *number < -100000 || *number > 100000)
        return std::nullopt;
    return static_cast<int>(*number);
}

} // namespace

std::string parityText(Parity parity)
{
    return nameOf(parities, parity);
}
std::string stopBitsText(StopBits stopBits)
{
    return nameOf(stopBitsNames, stopBits);
}
std::string flowControlText(FlowControl flow)
{
    return nameOf(flows, flow);
}
std::string lineEndingText(LineEnding ending)
{
    return nameOf(endings, ending);
}
std::optional<Parity> parityFromText(const std::string& text)
{
    return lookup(parities, text);
}
std::optional<StopBits> stopBitsFromText(const std::string& text)
{
    return lookup(stopBitsNames, text);
}
std::optional<FlowControl> flowControlFromText(const std::string& text)
{
    return lookup(flows, text);
}
std::optional<LineEnding> lineEndingFromText(const std::string& text)
{
    return lookup(endings, text);
}

// Seven characters are enough for 4000000 and keep std::stol from overflowing and throwing.
// Leading zeros count towards the length: "0115200" gives 115200, but "00115200" is refused, as is
// "0".
std::optional<long> baudFromText(const std::string& text)
{
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long value = std::stol(text);
    if (value <= 0 || value > 4000000)
        return std::nullopt;
    return value;
}

// The list is built on the first call and the reference stays valid afterwards. It does not limit
// baudFromText, which also accepts a rate such as 250000.
const std::vector<long>& standardBauds()
{
    static const std::vector<long> rates = {300,   600,   1200,  2400,   4800,   9600,   14400, 19200,
                                            28800, 38400, 57600, 115200, 230400, 460800, 921600};
    return rates;
}

MonitorSettings readMonitorSettings()
{
    MonitorSettings s;
    s.line.port = text(workspace::SerialPortKey);
    s.line.baud = baudFromText(text("Baud")).value_or(DefaultBaud);
    const std::string bits = text("DataBits");
    // Single digits are compared as text, so the subtraction gives the number itself: '7' - '0' is
    // 7. Other texts leave the default of PortConfig.
    if (bits == "5" || bits == "6" || bits == "7" || bits == "8")
        s.line.dataBits = bits[0] - '0';
    s.line.parity = parityFromText(text("Parity")).value_or(Parity::None);
    s.line.stopBits = stopBitsFromText(text("StopBits")).value_or(StopBits::One);
    s.line.flowControl = flowControlFromText(text("FlowControl")).value_or(FlowControl::None);
    s.lineEnding = lineEndingFromText(text("LineEnding")).value_or(LineEnding::None);
    const std::string encoding = text("Encoding");
    // Other texts leave Utf8. monitorWrites stores what encodingText returns, so that function has
    // to give exactly this spelling for the choice to be read back.
    if (encoding == "Windows-1252")
        s.encoding = Encoding::Windows1252;
    s.hex = flag("Hex", false);
    s.sendHex = flag("SendHex", false);
    s.timestamps = flag("Timestamps", false);
    s.logFile = text("LogFile");
    // wholeNumber's limit applies here too: "250000" is refused and leaves 10000, as do zero and
    // negative counts.
    if (const auto lines = wholeNumber("Scrollback"); lines && *lines > 0)
        s.scrollback = *lines;
    s.reconnect = flag("Reconnect", true);
    s.baudChosenFor = text("BaudChosenFor");
    return s;
}

MonitorPlacement readMonitorPlacement()
{
    MonitorPlacement p;
    p.open = flag("WindowOpen", false);
    p.left = wholeNumber("WindowLeft");
    p.top = wholeNumber("WindowTop");
    p.width = wholeNumber("WindowWidth");
    p.height = wholeNumber("WindowHeight");
    // Zero or negative sizes are dropped, but left and top may be negative, as on a screen to the
    // left of the main one.
    if (p.width && *p.width <= 0)
        p.width.reset();
    if (p.height && *p.height <= 0)
        p.height.reset();
    return p;
}

// The keys and spellings must match those in readMonitorSettings, so a new setting needs a line in
// both. Flags are written as "1" or "0" because flag() takes anything else as the default.
std::vector<settings::Write> monitorWrites(const MonitorSettings& s)
{
    return {
        {Section, workspace::SerialPortKey, s.line.port},
        {Section, "Baud", std::to_string(s.line.baud)},
        {Section, "DataBits", std::to_string(s.line.dataBits)},
        {Section, "Parity", parityText(s.line.parity)},
        {Section, "StopBits", stopBitsText(s.line.stopBits)},
        {Section, "FlowControl", flowControlText(s.line.flowControl)},
        {Section, "LineEnding", lineEndingText(s.lineEnding)},
        {Section, "Encoding", encodingText(s.encoding)},
        {Section, "Hex", s.hex ? "1" : "0"},
        {Section, "SendHex", s.sendHex ? "1" : "0"},
        {Section, "Timestamps", s.timestamps ? "1" : "0"},
        {Section, "LogFile", s.logFile},
        {Section, "Scrollback", std::to_string(s.scrollback)},
        {Section, "Reconnect", s.reconnect ? "1" : "0"},
        {Section, "BaudChosenFor", s.baudChosenFor},
    };
}

std::vector<settings::Write> placementWrites(const MonitorPlacement& p)
{
    std::vector<settings::Write> writes = {{Section, "WindowOpen", p.open ? "1" : "0"}};
    const std::pair<const char*, std::optional<int>> places[] = {
        {"WindowLeft", p.left}, {"WindowTop", p.top}, {"WindowWidth", p.width}, {"WindowHeight", p.height}};
    // An absent value produces no entry, so these writes leave its stored key as it was. With only
    // left set to 40, the result holds WindowOpen and WindowLeft.
    for (const auto& [key, value] : places)
        if (value)
            writes.push_back({Section, key, std::to_string(*value)});
    return writes;
}

} // namespace serial
