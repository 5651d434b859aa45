#pragma once
// The state the whole program shares while it runs: the dialect, the selected device's ports, the
// statement catalogue, the token under the mouse and the compiler's version line. The main window
// owns the one instance and hands it by reference to the windows that read or change it, so each
// test's main window starts from a fresh one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace workspace {

struct StatementRow {
    std::string keyword;
    std::string syntax;
    std::string description;

    bool operator==(const StatementRow&) const = default;
};

inline constexpr int StatementRows = 97;
inline constexpr int DefineCount = 66;

// codes[i] is row i + 1; defines[i] is entry i + 1. Row 1's keyword tells the dialect it holds:
// "@" for PicBasic Pro, "Branch" for PicBasic.
struct StatementCatalogue {
    std::array<StatementRow, StatementRows> codes;
    std::array<std::string, DefineCount> defines;
};

// The ports of the selected device: index 0 GPIO, 1 to 8 ports A to H, 9 port J (there is no
// port I). 0 means the device lacks the port.
struct DevicePorts {
    std::array<std::int32_t, 10> value{};

    bool operator==(const DevicePorts&) const = default;
};

inline constexpr int DevicePortCount = 10;

struct Workspace {
    // True while the configured compiler is PicBasic Pro.
    bool PBPMode = true;
    // The ports of the device chosen in the device list.
    DevicePorts devicePorts;
    // The statement help all document windows share (PBPCodes and PBPDefines).
    StatementCatalogue PBPCatalogue;
    // The token class under the mouse at the last mouse-up in any document window; 0 when there is
    // none. The Edit menu and the Token Color command read it.
    int ClickedTokenClass = 0;
    // The compiler version line the last compile reported, for the About box; empty until then and
    // again once the About box has closed.
    std::optional<std::string> PBPVersion;
    // The filter the programmer's Browse dialog used last; it stays when no programmer is selected.
    std::optional<std::string> programmerBrowseFilter;
};

} // namespace workspace
