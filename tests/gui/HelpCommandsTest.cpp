/*
 * Runs the Help menu's link commands and checks which addresses the program hands to the shell.
 * The main window's opener is replaced by a lambda that adds each address to a list and returns a
 * chosen result, so the test itself launches no browser or mail program. The tests then compare
 * the list, or the prompter's records, with what the settings should give.
 */
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/logic/ProgramVersion.h"

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

namespace {

class HelpCommandsTest : public AppFixture {
protected:
    // The opener goes in once start() has returned, so an address opened during the start would
    // not be recorded. Passing false plays a shell that cannot open the address.
    app::MDIMain& startRecording(bool opens = true)
    {
        app::MDIMain& w = start();
        w.setShellOpener([this, opens](const std::string& address) {
            opened.push_back(address);
            return opens;
        });
        return w;
    }
    std::vector<std::string> opened;
};

TEST_F(HelpCommandsTest, EachHelpLinkOpensItsAddressWithTheDefaults)
{
    const std::string ver = components::versionDigits(components::programVersion());
    const struct {
        const char* id;
        std::string address;
    } cases[] = {
        {"ID_Update", "http://www.vennicksystems.com/check4update.aspx?app=Ravelin&ver=" + ver},
        {"ID_OrderOnline", "http://www.vennicksystems.com/Category.aspx?CategoryID=2"},
        {"ID_ProductUpdates", "http://www.vennicksystems.com/ViewPage.aspx?ContentCode=RAVELINVersionInfo"},
        {"ID_BugReport", "mailto:support@vennicksystems.com?subject=[Ravelin] Version: " + ver},
        {"ID_TallowbyHomePage", "http://www.vennicksystems.com/Category.aspx?CategoryID=2"},
        {"ID_VennickSystemsHomePage", "http://www.vennicksystems.com"},
        {"ID_melabs", "http://www.melabs.com"},
    };
    app::MDIMain& w = startRecording();
    for (const auto& c : cases) {
        // Cleared for each command, so the comparison also catches one that opens nothing or opens
        // two addresses.
        opened.clear();
        choose(w, c.id);
        EXPECT_EQ(opened, std::vector<std::string>{c.address}) << c.id;
    }
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(HelpCommandsTest, AddressesFollowTheSettingsWrittenByHand)
{
    // Written before the start so that the program finds the keys when it reads its settings.
    writeFile("settings.ini", "[Startup]\r\nMakerWebSite=https://maker.test\r\nSupportMail=bugs@maker.test\r\n"
                              "CompilerVendorWebSite=https://vendor.test\r\n");
    app::MDIMain& w = startRecording();
    // Reached as the user does: Help, then the submenu's entry.
    QMenu* web = w.commandBar().menu("ID_VennickSystemsontheWeb");
    ASSERT_NE(menuEntry(w, "ID_Help", "Vennick Systems on the &Web"), nullptr);
    // The entries are triggered in menu order, so the expected list fixes their order too: five
    // addresses from the submenu, then the vendor's.
    for (QAction* action : web->actions())
        action->trigger();
    choose(w, "ID_melabs");
    const std::string ver = components::versionDigits(components::programVersion());
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://maker.test/Category.aspx?CategoryID=2",
                          "https://maker.test/ViewPage.aspx?ContentCode=RAVELINVersionInfo",
                          "mailto:bugs@maker.test?subject=[Ravelin] Version: " + ver,
                          "https://maker.test/Category.aspx?CategoryID=2",
                          "https://maker.test",
                          "https://vendor.test",
                      }));
}

TEST_F(HelpCommandsTest, ALinkTheShellCannotOpenIsReported)
{
    app::MDIMain& w = startRecording(false);
    // Queued first, because the message box asks while the command is still running.
    prompter.answerMessage(components::Answer::OK);
    choose(w, "ID_Update");
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, "Unable to launch application.");
    EXPECT_EQ(prompter.records()[0].title, "Tallowby Lite");
}

} // namespace
