// Under a Turkish locale the C library's case mapping leaves 'i' and 'I' alone (their other case
// is a dotted or dotless letter outside ASCII). Placeholders, compiler names and output words are
// ASCII, so they must match there as they match anywhere else.
// The locale is generated with the C library's localedef, so this runs on POSIX systems only.
#ifndef _WIN32
#include "compile/logic/ErrorLocation.h"
#include "compile/logic/ProgrammerTemplate.h"
#include "compile/logic/Settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* Turkish = "tr_TR.UTF-8";

// Makes tr_TR.UTF-8 the C library's locale, generating it into a private folder named by LOCPATH
// when the system has none; the reason it cannot, otherwise.
std::optional<std::string> useTurkishLocale()
{
    if (std::setlocale(LC_ALL, Turkish))
        return std::nullopt;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ravelin-locales-" + std::to_string(getuid()));
    const std::filesystem::path compiled = folder / Turkish;
    std::error_code ec;
    if (!std::filesystem::exists(compiled / "LC_CTYPE", ec)) {
        // Built beside its final name and moved there, so that test runs side by side never read
        // half a locale.
        const std::filesystem::path partial = folder / (std::string(Turkish) + "." + std::to_string(getpid()));
        std::filesystem::create_directories(folder, ec);
        const std::string command = "localedef -i tr_TR -f UTF-8 '" + partial.string() + "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());
        if (!std::filesystem::exists(partial / "LC_CTYPE", ec))
            return std::string("tr_TR.UTF-8 could not be generated: localedef (Debian package \"locales\") "
                               "is missing or has no tr_TR source");
        std::filesystem::rename(partial, compiled, ec);
        std::filesystem::remove_all(partial, ec);
    }
    setenv("LOCPATH", folder.c_str(), 1);
    if (!std::setlocale(LC_ALL, Turkish))
        return "the C library refused the generated " + std::string(Turkish) + " in " + folder.string();
    return std::nullopt;
}

class TurkishLocaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const auto reason = useTurkishLocale())
            GTEST_SKIP() << *reason;
        // The trap is armed: the C library's upper case of 'i' is not 'I' here.
        ASSERT_NE(std::toupper('i'), 'I');
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
};

TEST_F(TurkishLocaleTest, EveryPlaceholderIsFilledInAnyLetterCase)
{
    build::ProgrammerPlaceholders values;
    values.fileNameWinPath = "/w/blink.v2.pbp";
    values.hexFileWinPath = "/w/blink.v2.hex";
    values.deviceName = "16F84";
    values.serialPort = "/dev/ttyUSB0";
    values.fileNameDosPath = [] { return std::string("/w/short.pbp"); };
    values.hexFileDosPath = [] { return std::string("/w/short.hex"); };
    const std::pair<std::string, std::string> cases[] = {
        {*settings::programmerDefaultOptions(0), "-dPIC16F84 \"/w/blink.v2.hex\""},
        {*settings::programmerDefaultOptions(1), "\"/w/blink.v2.hex\""},
        {"{FileNameWinPath}|{filenamewinpath}|{FILENAMEWINPATH}", "/w/blink.v2.pbp|/w/blink.v2.pbp|/w/blink.v2.pbp"},
        {"{FileNameDosPath}|{HexFileDosPath}", "/w/short.pbp|/w/short.hex"},
        {"{hexfilewinpath}|{devicename}|{DeviceName}", "/w/blink.v2.hex|16F84|16F84"},
        {"{DeviceNameLower}|{devicenamelower}|{serialport}|{SERIALPORT}", "16f84|16f84|/dev/ttyUSB0|/dev/ttyUSB0"},
    };
    for (const auto& [options, expanded] : cases)
        EXPECT_EQ(build::expandTemplate(options, values), expanded) << options;
}

TEST_F(TurkishLocaleTest, OutputWordsWithACapitalIStillLocateTheirLine)
{
    EXPECT_EQ(build::ErrorLocator().locate("WARNING Line 7: Bad token \"!\"."), (build::SourceLine{"", 7}));
}

} // namespace
#endif
