#pragma once
// The state the whole program shares while it runs: the dialect, the device list and the device
// chosen in it, that device's ports, the statement catalogue, the token under the mouse and the
// compiler's version line. The main window
// owns the one instance and hands it by reference to the windows that read or change it, so each
// test's main window starts from a fresh one.

#include "components/logic/DeviceHeader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The device list as it was read from device.ide for the dialect, in file order, and the entry
// chosen in it. The toolbar's drop-down shows it, and a choice there is written here.
struct DeviceChoice {
    std::vector<std::string> names;
    // The chosen entry, -1 when none is.
    int selected = -1;

    // Entry `index`, empty outside the list.
    std::string name(int index) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= names.size())
            return {};
        return names[static_cast<std::size_t>(index)];
    }
    std::string selectedName() const { return name(selected); }
    // Chooses entry `index`, or none for -1; an index outside the list changes nothing (false).
    bool select(int index)
    {
        if (index < -1 || index >= static_cast<int>(names.size()))
            return false;
        selected = index;
        return true;
    }
    // A new list: nothing is chosen in it.
    void refill(std::vector<std::string> list)
    {
        names = std::move(list);
        selected = -1;
    }
};

struct Workspace {
    // True while the configured compiler is PicBasic Pro.
    bool PBPMode = true;
    // The device list and the device chosen in it (the document windows each keep their own index
    // into it, and activating one chooses that index again).
    DeviceChoice devices;
    // The ports of the device chosen in the device list.
    DevicePorts devicePorts;
    // The gputils header of the chosen device: its registers, bits and configuration settings.
    // Nothing while it is read, without gputils, or for a device gputils has no header for.
    std::optional<components::DeviceHeader> deviceHeader;
    // The device the header, or the read under way, is for; empty before the first choice.
    std::string deviceHeaderFor;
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
