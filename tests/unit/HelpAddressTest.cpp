/*
 * Checks the address that each menu identifier opens and the version digits that go into some of
 * these addresses. The sites and the digits are passed in as arguments, so the expected addresses
 * do not change with the real version. The version tests then cover how digits are made and where
 * the numbers come from.
 */
#include "app/logic/HelpAddress.h"
#include "components/logic/ProgramVersion.h"

#include <gtest/gtest.h>

namespace {

const app::HelpSites Sites{"http://maker.example", "help@maker.example", "http://vendor.example"};

TEST(HelpAddressTest, EachLinkPointsWhereTheMenuSays)
{
    const struct {
        const char* id;
        const char* address;
    } cases[] = {
        {"ID_Update", "http://maker.example/check4update.aspx?app=Ravelin&ver=171"},
        {"ID_OrderOnline", "http://maker.example/Category.aspx?CategoryID=2"},
        {"ID_ProductUpdates", "http://maker.example/ViewPage.aspx?ContentCode=RAVELINVersionInfo"},
        {"ID_BugReport", "mailto:help@maker.example?subject=[Ravelin] Version: 171"},
        {"ID_TallowbyHomePage", "http://maker.example/Category.aspx?CategoryID=2"},
        {"ID_VennickSystemsHomePage", "http://maker.example"},
        {"ID_melabs", "http://vendor.example"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::helpAddress(c.id, Sites, "171"), std::optional<std::string>(c.address)) << c.id;
}

TEST(HelpAddressTest, OtherIdentifiersAreNoLinks)
{
    // "ID_update" differs from a known identifier in one letter's case, so identifiers are
    // compared exactly.
    for (const char* id : {"ID_About", "ID_Help", "ID_update", "ID_Compile", ""})
        EXPECT_EQ(app::helpAddress(id, Sites, "171"), std::nullopt) << id;
}

TEST(ProgramVersionTest, DigitsAreTheNumbersOneAfterAnother)
{
    const struct {
        components::ProgramVersion version;
        // The numbers are joined without separator or padding: 2, 10 and 3 give 2103.
        const char* digits;
    } cases[] = {
        {{1, 7, 1}, "171"},
        {{1, 0, 0}, "100"},
        {{2, 10, 3}, "2103"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(components::versionDigits(c.version), c.digits);
}

TEST(ProgramVersionTest, IsTheProjectVersion)
{
    // The three numbers are joined with dots and compared with the version string that the build
    // supplies as a macro, so the two cannot drift apart unnoticed.
    const components::ProgramVersion v = components::programVersion();
    EXPECT_EQ(std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision),
              RAVELIN_PROJECT_VERSION);
}

} // namespace
