// The About box's System Info program, looked up in a real registry: the values are added and
// removed with reg.exe, the program `wine reg add` runs.
#include "about/SysInfoLookup.h"
#include "support/WineFolder.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr const char* MsInfoKey = "HKLM\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* LocationKey = "HKLM\\SOFTWARE\\Microsoft\\Shared Tools Location";

// The function returns void because ASSERT_TRUE needs that. /f answers the overwrite question
// beforehand; reg.exe runs hidden, so nobody could answer it.
void addValue(const char* key, const char* name, const std::string& data)
{
    ASSERT_TRUE(winetest::runAndWait("reg.exe", {"add", key, "/v", name, "/t", "REG_SZ", "/d", data, "/f"}));
}

// The result is dropped on purpose: SetUp and TearDown also call this for values that were never
// added.
void removeValue(const char* key, const char* name)
{
    winetest::runAndWait("reg.exe", {"delete", key, "/v", name, "/f"});
}

// The two values are machine-wide and outlive the test's folder, so they are removed before each
// test, in case an earlier run was cut short, and again after it.
class SysInfoTest : public winetest::WineFolder {
protected:
    void SetUp() override
    {
        WineFolder::SetUp();
        removeValue(MsInfoKey, "PATH");
        removeValue(LocationKey, "MSINFO");
    }
    void TearDown() override
    {
        removeValue(MsInfoKey, "PATH");
        removeValue(LocationKey, "MSINFO");
        winetest::setEnvironment("RAVELIN_STANDIN_WHERE", std::nullopt);
        WineFolder::TearDown();
    }
};

TEST_F(SysInfoTest, TheRegisteredProgramIsFoundAndStarted)
{
    const std::string program = copyStandin("Common Files\\MSInfo é\\msinfo32.exe");
    addValue(MsInfoKey, "PATH", program);
    EXPECT_EQ(about::registeredSysInfoProgram(), program);

    // The stand-in, started, says where it runs from.
    const std::string where = path("where.txt");
    winetest::setEnvironment("RAVELIN_STANDIN_WHERE", where);
    ASSERT_TRUE(about::startSysInfo(about::registeredSysInfoProgram(), platform::systemLauncher()));
    // Its two lines, the folder and the name; it was given no document.
    std::string text;
    // No process handle is kept here to wait on, so the file itself is polled every 20 ms for up
    // to about 30 seconds. Counting two line ends, not just testing that the file exists, avoids
    // comparing a half-written report.
    for (int waited = 0; waited < 30000 && std::count(text.begin(), text.end(), '\n') < 2; waited += 20) {
        Sleep(20);
        text = winetest::readFile(where).value_or("");
    }
    EXPECT_TRUE(text.starts_with(root() + "\\Common Files\\MSInfo é\nmsinfo32\n")) << text;
}

TEST_F(SysInfoTest, TheSharedToolsFolderIsTakenWhenItHoldsTheProgram)
{
    const std::string program = copyStandin("Shared Tools\\MSInfo\\MSINFO32.EXE");
    // This value names a folder, unlike PATH above, which names the program itself; the lookup
    // adds the file name.
    addValue(LocationKey, "MSINFO", path("Shared Tools\\MSInfo"));
    EXPECT_EQ(about::registeredSysInfoProgram(), program);
}

TEST_F(SysInfoTest, WithoutTheValuesOrTheProgramItIsUnavailable)
{
    EXPECT_FALSE(about::registeredSysInfoProgram());
    EXPECT_FALSE(about::startSysInfo(about::registeredSysInfoProgram(), platform::systemLauncher()));

    // The folder exists but holds no program, so a registered location alone is not enough.
    addValue(LocationKey, "MSINFO", makeFolder("Empty Tools"));
    EXPECT_FALSE(about::registeredSysInfoProgram());
}

} // namespace
