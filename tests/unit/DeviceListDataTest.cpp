// The device list as data: what choosing an entry, refilling the list and asking for a name do.
#include "workspace/logic/Workspace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using workspace::DeviceChoice;

namespace {

// A list as device.ide gives it, one name a line; made where the compiler cannot see its size.
std::vector<std::string> listOf(const std::string& lines)
{
    std::vector<std::string> names;
    std::istringstream in(lines);
    for (std::string name; std::getline(in, name);)
        names.push_back(name);
    return names;
}

DeviceChoice threeDevices(int selected)
{
    DeviceChoice devices;
    devices.refill(listOf("PIC12F675\nPIC16F84\nPIC18F452\n"));
    devices.select(selected);
    return devices;
}

TEST(DeviceListDataTest, ChoosingKeepsTheChoiceInsideTheList)
{
    const struct {
        int from;
        int choose;
        bool taken;
        int selected;
        const char* name;
    } cases[] = {
        {0, 2, true, 2, "PIC18F452"},  {2, -1, true, -1, ""},         {1, 3, false, 1, "PIC16F84"},
        {1, -2, false, 1, "PIC16F84"}, {-1, 0, true, 0, "PIC12F675"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choose);
        DeviceChoice devices = threeDevices(c.from);
        EXPECT_EQ(devices.select(c.choose), c.taken);
        EXPECT_EQ(devices.selected, c.selected);
        EXPECT_EQ(devices.selectedName(), c.name);
    }
}

TEST(DeviceListDataTest, ANewListHasNothingChosenAndNamesOutsideItAreEmpty)
{
    DeviceChoice devices = threeDevices(2);
    devices.refill(listOf("PIC16F628\nPIC16F877A\n"));
    EXPECT_EQ(devices.selected, -1);
    EXPECT_EQ(devices.selectedName(), "");
    EXPECT_EQ(devices.name(1), "PIC16F877A");
    EXPECT_EQ(devices.name(2), "");
    EXPECT_EQ(devices.name(-1), "");
    EXPECT_FALSE(devices.select(2));
    devices.refill({});
    EXPECT_FALSE(devices.select(0));
    EXPECT_TRUE(devices.select(-1));
}

} // namespace
