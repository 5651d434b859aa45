#pragma once
// The monitor's keys in section "Serial" of the settings store. A value is used as written; one the
// monitor cannot use falls back to its default without a word.

#include "serial/logic/PortConfig.h"
#include "serial/logic/ReceiveText.h"
#include "settings/Store.h"

#include <optional>
#include <string>
#include <vector>

namespace serial {

enum class LineEnding { None, CR, LF, CRLF };

inline constexpr long DefaultBaud = 9600;
inline constexpr int DefaultScrollback = 10000;

struct MonitorSettings {
    PortConfig line;
    LineEnding lineEnding = LineEnding::None;
    Encoding encoding = Encoding::Utf8;
    bool hex = false;
    bool sendHex = false;
    bool timestamps = false;
    std::string logFile;
    int scrollback = DefaultScrollback;
    bool reconnect = true;
    // The port whose rate the user chose in the monitor; a DEFINE HSER_BAUD of the active
    // document does not override that choice.
    std::string baudChosenFor;
};

// The monitor window: open at the last exit or not, and its placement in pixels.
struct MonitorPlacement {
    bool open = false;
    std::optional<int> left, top, width, height;
};

MonitorSettings readMonitorSettings();
MonitorPlacement readMonitorPlacement();
std::vector<settings::Write> monitorWrites(const MonitorSettings& settings);
std::vector<settings::Write> placementWrites(const MonitorPlacement& placement);

// The texts the store and the drop-downs use for each choice.
std::string parityText(Parity parity);
std::string stopBitsText(StopBits stopBits);
std::string flowControlText(FlowControl flow);
std::string lineEndingText(LineEnding ending);
std::optional<Parity> parityFromText(const std::string& text);
std::optional<StopBits> stopBitsFromText(const std::string& text);
std::optional<FlowControl> flowControlFromText(const std::string& text);
std::optional<LineEnding> lineEndingFromText(const std::string& text);
// A baud rate as typed: a whole positive number up to 4000000.
std::optional<long> baudFromText(const std::string& text);

// The rates the baud drop-down offers.
const std::vector<long>& standardBauds();

} // namespace serial
