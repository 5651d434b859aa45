// The settings store on Windows: the registry key of classic Basic programs, and the override file
// of RAVELIN_SETTINGS read by the same text rules as on Linux (not the profile functions).
#include "platform/Platform.h"
#include "support/WineFolder.h"

#include <windows.h>

namespace {

constexpr const char* App = "ravelin";

// Both ends of each test clear the override variable and the registry key, since the key lies
// outside the test's folder and would otherwise carry values into the next test.
class SettingsStoreTest : public winetest::WineFolder {
protected:
    void SetUp() override
    {
        WineFolder::SetUp();
        winetest::setEnvironment("RAVELIN_SETTINGS", std::nullopt);
        // The result is ignored because the key is usually absent at this point, and that is the
        // state wanted.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VB and VBA Program Settings\\ravelin");
    }
    void TearDown() override
    {
        winetest::setEnvironment("RAVELIN_SETTINGS", std::nullopt);
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VB and VBA Program Settings\\ravelin");
        WineFolder::TearDown();
    }

    // The value as another program reads it straight from the registry.
    static std::optional<std::wstring> registryValue(const wchar_t* section, const wchar_t* key)
    {
        const std::wstring path = std::wstring(L"Software\\VB and VBA Program Settings\\ravelin\\") + section;
        wchar_t buffer[512] = {};
        // One wide character is held back from the size, so the zeroed last element still ends the
        // text when a value fills the buffer. The flag in the call below accepts REG_SZ only: a
        // value stored as another type reads as nothing, just like an absent one.
        DWORD bytes = sizeof(buffer) - sizeof(wchar_t);
        if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), key, RRF_RT_REG_SZ, nullptr, buffer, &bytes) != ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(buffer);
    }
};

TEST_F(SettingsStoreTest, AWriteGoesToTheClassicKeyAndReadsBack)
{
    // A false result from saveSettings means the write succeeded. The values are then read twice,
    // straight from the registry and through getSetting, so an error made alike in writing and
    // reading cannot hide.
    EXPECT_FALSE(platform::saveSettings(
        App, {{"Startup", "CompilerPathName", "C:\\PBP\\PBPW.EXE"}, {"ViewFont", "Name", "Courier New"}}));
    EXPECT_EQ(registryValue(L"Startup", L"CompilerPathName"), L"C:\\PBP\\PBPW.EXE");
    EXPECT_EQ(registryValue(L"ViewFont", L"Name"), L"Courier New");
    EXPECT_EQ(platform::getSetting(App, "Startup", "CompilerPathName", "none"), "C:\\PBP\\PBPW.EXE");
    EXPECT_EQ(platform::settingsLocation(App), "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\ravelin\\");
}

TEST_F(SettingsStoreTest, AnAbsentKeyOrSectionGivesTheDefault)
{
    EXPECT_EQ(platform::getSetting(App, "Startup", "CompilerType", "0"), "0");
    // The first lookup ran with no key at all; this write creates the section, so the next one
    // meets an existing section that lacks the value. The last lookup covers a missing section
    // beside an existing one.
    EXPECT_FALSE(platform::saveSettings(App, {{"Startup", "DosWindow", "1"}}));
    EXPECT_EQ(platform::getSetting(App, "Startup", "CompilerType", "0"), "0");
    EXPECT_EQ(platform::getSetting(App, "NoSuchSection", "DosWindow", "default"), "default");
}

TEST_F(SettingsStoreTest, TextOutsideAsciiIsKeptInKeysAndValues)
{
    EXPECT_FALSE(platform::saveSettings(
        App, {{"Startup", "LastFile", "C:\\Projets été\\clignote.pbp"}, {"Startup", "最近", "中文 ファイル"}}));
    EXPECT_EQ(registryValue(L"Startup", L"LastFile"), L"C:\\Projets \u00e9t\u00e9\\clignote.pbp");
    EXPECT_EQ(platform::getSetting(App, "Startup", "LastFile", ""), "C:\\Projets été\\clignote.pbp");
    EXPECT_EQ(platform::getSetting(App, "Startup", "最近", ""), "中文 ファイル");
}

TEST_F(SettingsStoreTest, TheOverrideFileReadsAsItDoesOnLinuxAndTheRegistryIsLeftAlone)
{
    // What the profile functions would change: blanks at the value's ends, quotes, a comment sign
    // inside a value, a key repeated, a CR LF file; here every value is the text after the "=".
    const std::string file =
        writeFile("Réglages 設定\\ravelin.ini", "; written by hand\r\n"
                                                "[Startup]\r\n"
                                                "CompilerPathName = \"C:\\PBP\\PBPW.EXE\"  \r\n"
                                                "CompilerCommandLineOptions=-ampasm ; not a comment\r\n"
                                                "compilerpathname=second\r\n"
                                                "[ViewFont]\r\n"
                                                "Name=Lucida Console\r\n");
    winetest::setEnvironment("RAVELIN_SETTINGS", file);
    // The blank before "=" is not part of the key, while the blank after it, the quotes and the
    // two trailing blanks all belong to the value. Of the two lines for this key the first wins,
    // so "second" is not returned.
    EXPECT_EQ(platform::getSetting(App, "Startup", "CompilerPathName", ""), " \"C:\\PBP\\PBPW.EXE\"  ");
    // The section is asked for as "startup" and found as "[Startup]", so section names match
    // without regard to case. The text from " ;" on stays in the value.
    EXPECT_EQ(platform::getSetting(App, "startup", "CompilerCommandLineOptions", ""), "-ampasm ; not a comment");
    EXPECT_EQ(platform::getSetting(App, "ViewFont", "Name", ""), "Lucida Console");
    // The section exists but holds no Size, so the default comes back, as it does with the
    // registry.
    EXPECT_EQ(platform::getSetting(App, "ViewFont", "Size", "10"), "10");
    EXPECT_EQ(platform::settingsLocation(App), file);

    EXPECT_FALSE(platform::saveSettings(App, {{"ViewFont", "Size", "12"}, {"Startup", "DosWindow", "0"}}));
    // Each new key lands at the end of its own section, whatever the order of the request:
    // DosWindow goes before "[ViewFont]", not at the end of the file. The old lines, the comment
    // and the repeated key included, keep their bytes, and the added lines end in CR LF too.
    EXPECT_EQ(winetest::readFile(file), "; written by hand\r\n"
                                        "[Startup]\r\n"
                                        "CompilerPathName = \"C:\\PBP\\PBPW.EXE\"  \r\n"
                                        "CompilerCommandLineOptions=-ampasm ; not a comment\r\n"
                                        "compilerpathname=second\r\n"
                                        "DosWindow=0\r\n"
                                        "[ViewFont]\r\n"
                                        "Name=Lucida Console\r\n"
                                        "Size=12\r\n");
    // With the override set, the write went to the file alone; the registry key cleared in SetUp
    // still has no Size.
    EXPECT_FALSE(registryValue(L"ViewFont", L"Size"));
}

} // namespace
