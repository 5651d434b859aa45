/*
 * Checks that the main window takes the device name from the selected list entry, ignores an index
 * outside the list and refills the list for a new dialect.
 */
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"

using namespace components;

namespace {

class HostServicesTest : public AppFixture {};

TEST_F(HostServicesTest, DeviceNameIsTheSelectedEntryFromItsFourthCharacter)
{
    app::MDIMain& w = start();
    EXPECT_EQ(w.selectedDeviceName(), "12F675");
    w.setDeviceIndex(2);
    EXPECT_EQ(w.commandBar().comboIndex("ID_Device"), 2);
    EXPECT_EQ(w.selectedDeviceName(), "18F452");
    w.setDeviceIndex(7); // outside the list
    EXPECT_EQ(w.deviceIndex(), 2);
}

TEST_F(HostServicesTest, DialectChangeRefillsTheListKeepingTheIndexAndShowsTheDialect)
{
    app::MDIMain& w = start();
    w.setDeviceIndex(1);
    w.workspace().PBPMode = false;
    w.dialectChanged();
    EXPECT_EQ(w.panelText(3), "PBC");
    EXPECT_EQ(w.commandBar().comboCount("ID_Device"), 2); // PIC18F452 has no PBC marker
    // Index 1 still fits the shortened list of two, so the selection can stay.
    EXPECT_EQ(w.deviceIndex(), 1);
}

} // namespace
