// gputils' device headers as they are installed: the registers, bits and configuration settings
// read from them, the help line of a name and the configuration block written from a choice.
#include "SettingsFixture.h"

#include "components/logic/DeviceHeader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace components;

namespace {

// The Windows build runs under Wine, which shows the same folder on its drive Z:.
const std::string GputilsHeaders = platform::isWindows ? "Z:/usr/share/gputils/header" : "/usr/share/gputils/header";

// One device with what its installed header must give: the number of registers and bits, some help
// lines, and the configuration words with their settings in header order. A null defaultBlock
// leaves out the comparison of the block.
struct HeaderCase {
    const char* device;
    std::size_t registers;
    std::size_t bits;
    // Names and the help line each gives.
    std::vector<std::pair<const char*, const char*>> help;
    ConfigForm form;
    // Each word's name and its settings' names.
    std::vector<std::pair<const char*, std::vector<const char*>>> words;
    // The block written with every setting at its default.
    const char* defaultBlock;
};

// GoogleTest finds this by the type of its argument and prints the device name instead of the raw
// bytes of the case. It has to stay in the namespace of HeaderCase to be found.
void PrintTo(const HeaderCase& c, std::ostream* out)
{
    *out << c.device;
}

class DeviceHeaderTable : public ::testing::TestWithParam<HeaderCase> {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so machines without gputils
        // report a skip and no failure.
        if (!std::filesystem::is_directory(GputilsHeaders))
            GTEST_SKIP() << "gputils is not installed";
    }
};

TEST_P(DeviceHeaderTable, ReadsRegistersBitsAndConfigurationSettings)
{
    const HeaderCase& c = GetParam();
    // The first folder does not exist, so this also proves that the search goes on to the next
    // one.
    const std::optional<DeviceHeader> header = readDeviceHeader(c.device, {"/nonexistent", GputilsHeaders});
    ASSERT_TRUE(header);
    EXPECT_EQ(header->registers.size(), c.registers);
    EXPECT_EQ(header->bits.size(), c.bits);
    for (const auto& [word, help] : c.help)
        EXPECT_EQ(registerHelp(*header, word).value_or("<none>"), help) << word;
    EXPECT_EQ(registerHelp(*header, "NOSUCHNAME"), std::nullopt);
    EXPECT_EQ(header->configForm, c.form);
    // The loop indexes both lists with one counter, so the test must stop here if their lengths
    // differ.
    ASSERT_EQ(header->configWords.size(), c.words.size());
    for (std::size_t w = 0; w < c.words.size(); ++w) {
        EXPECT_EQ(header->configWords[w].name, c.words[w].first);
        std::vector<std::string> names;
        for (const ConfigSetting& setting : header->configWords[w].settings)
            names.push_back(setting.name);
        EXPECT_EQ(names, std::vector<std::string>(c.words[w].second.begin(), c.words[w].second.end()))
            << header->configWords[w].name;
    }
    // No choices are passed, so each setting falls back to its own default.
    if (c.defaultBlock) {
        EXPECT_EQ(configBlock(*header, {}, "\n"), c.defaultBlock);
    }
}

// The counts and names come from the installed headers, so a gputils release that adds a register
// or a bit to one of these devices needs new numbers here. In the help lines, bits numbered in a
// row are joined, as ANS13..ANS8, and others are listed singly without the unused ones. A device
// with one configuration word gets a bare __config line, while PIC16F887 has two words and names
// each on its own line. The name may come without PIC, as 16F877A does.
INSTANTIATE_TEST_SUITE_P(
    Gputils, DeviceHeaderTable,
    ::testing::Values(
        HeaderCase{"PIC16F628A",
                   37,
                   131,
                   {{"TRISB", "TRISB  0x86  bits TRISB7..TRISB0"},
                    {"trisb", "TRISB  0x86  bits TRISB7..TRISB0"},
                    {"RCIF", "RCIF  PIR1 bit 5"},
                    {"PCL", "PCL  0x02"},
                    {"STATUS", "STATUS  0x03  bits IRP RP1 RP0 NOT_TO NOT_PD Z DC C"},
                    {"GPIO", "<none>"}},
                   ConfigForm::Words,
                   {{"_CONFIG", {"FOSC", "WDTE", "PWRTE", "MCLRE", "BOREN", "LVP", "CPD", "CP"}}},
                   "#CONFIG\n"
                   "    __config _FOSC_EXTRCCLK & _WDTE_ON & _PWRTE_OFF & _MCLRE_ON & _BOREN_ON & _LVP_ON & "
                   "_CPD_OFF & _CP_OFF\n"
                   "#ENDCONFIG\n"},
        HeaderCase{"16F877A",
                   60,
                   246,
                   {{"PORTA", "PORTA  0x05  bits RA5..RA0"},
                    {"ADCON0", "ADCON0  0x1F  bits ADCS1 ADCS0 CHS2 CHS1 CHS0 GO_NOT_DONE ADON"},
                    {"TMR0IE", "TMR0IE  INTCON bit 5"}},
                   ConfigForm::Words,
                   {{"_CONFIG", {"FOSC", "WDTE", "PWRTE", "BOREN", "LVP", "CPD", "WRT", "DEBUG", "CP"}}},
                   "#CONFIG\n"
                   "    __config _FOSC_EXTRC & _WDTE_ON & _PWRTE_OFF & _BOREN_ON & _LVP_ON & _CPD_OFF & _WRT_OFF & "
                   "_DEBUG_OFF & _CP_OFF\n"
                   "#ENDCONFIG\n"},
        HeaderCase{"PIC12F675",
                   32,
                   131,
                   {{"GPIO", "GPIO  0x05  bits GP5..GP0"},
                    {"TRISIO", "TRISIO  0x85  bits TRISIO5..TRISIO0"},
                    {"GPIF", "GPIF  INTCON bit 0"},
                    {"TRISB", "<none>"}},
                   ConfigForm::Words,
                   {{"_CONFIG", {"FOSC", "WDTE", "PWRTE", "MCLRE", "BOREN", "CP", "CPD"}}},
                   "#CONFIG\n"
                   "    __config _FOSC_EXTRCCLK & _WDTE_ON & _PWRTE_OFF & _MCLRE_ON & _BOREN_ON & _CP_OFF & "
                   "_CPD_OFF\n"
                   "#ENDCONFIG\n"},
        HeaderCase{
            "PIC16F887",
            78,
            388,
            {{"ANSELH", "ANSELH  0x189  bits ANS13..ANS8"}, {"RCIF", "RCIF  PIR1 bit 5"}},
            ConfigForm::Words,
            {{"_CONFIG1", {"FOSC", "WDTE", "PWRTE", "MCLRE", "CP", "CPD", "BOREN", "IESO", "FCMEN", "LVP", "DEBUG"}},
             {"_CONFIG2", {"BOR4V", "WRT"}}},
            "#CONFIG\n"
            "    __config _CONFIG1, _FOSC_EXTRC_CLKOUT & _WDTE_ON & _PWRTE_OFF & _MCLRE_ON & _CP_OFF & "
            "_CPD_OFF & _BOREN_ON & _IESO_ON & _FCMEN_ON & _LVP_ON & _DEBUG_OFF\n"
            "    __config _CONFIG2, _BOR4V_BOR40V & _WRT_OFF\n"
            "#ENDCONFIG\n"},
        HeaderCase{"PIC18F4550",
                   160,
                   764,
                   {{"TRISB", "TRISB  0xF93  bits TRISB7..TRISB0"},
                    {"STATUS", "STATUS  0xFD8  bits N OV Z DC C"},
                    {"RCIF", "RCIF  PIR1 bit 5"}},
                   ConfigForm::Directives,
                   {{"CONFIG",
                     {"PLLDIV", "CPUDIV", "USBDIV", "FOSC",   "FCMEN",   "IESO",  "PWRT",   "BOR",   "BORV",  "VREGEN",
                      "WDT",    "WDTPS",  "CCP2MX", "PBADEN", "LPT1OSC", "MCLRE", "STVREN", "LVP",   "ICPRT", "XINST",
                      "DEBUG",  "CP0",    "CP1",    "CP2",    "CP3",     "CPB",   "CPD",    "WRT0",  "WRT1",  "WRT2",
                      "WRT3",   "WRTC",   "WRTB",   "WRTD",   "EBTR0",   "EBTR1", "EBTR2",  "EBTR3", "EBTRB"}}},
                   nullptr}));

// Covers the directive form for PIC18F4550, whose block the table above does not compare. Only the
// start and the end of the block are checked here.
TEST(DeviceHeader, DirectiveSettingsKeepTheirLabelsAndAreWrittenOneDirectiveEach)
{
    if (!std::filesystem::is_directory(GputilsHeaders))
        GTEST_SKIP() << "gputils is not installed";
    const std::optional<DeviceHeader> header = readDeviceHeader("PIC18F4550", {GputilsHeaders});
    ASSERT_TRUE(header);
    // The device has a single word, CONFIG, and FOSC is its fourth setting after PLLDIV, CPUDIV
    // and USBDIV.
    const ConfigSetting& fosc = header->configWords[0].settings[3];
    EXPECT_EQ(fosc.label, "Oscillator Selection bits");
    ASSERT_EQ(fosc.options.size(), 12u);
    EXPECT_EQ(fosc.options[10], (ConfigOption{"HS", "HS oscillator (HS)"}));
    EXPECT_EQ(fosc.defaultOption, 11) << "HSPLL_HS: the highest value, an erased chip's";
    // The outer list has one entry for each word, the inner one a zero-based option for each
    // setting in order. 4 picks the fifth PLLDIV option, written 5, and 10 picks HS for FOSC.
    // FCMEN and the settings after it have no entry and take their defaults.
    const std::string block = configBlock(*header, {{4, 0, 0, 10}}, "\r\n");
    const std::string head = "#CONFIG\r\n    CONFIG PLLDIV = 5\r\n    CONFIG CPUDIV = OSC1_PLL2\r\n"
                             "    CONFIG USBDIV = 1\r\n    CONFIG FOSC = HS\r\n    CONFIG FCMEN = ON\r\n";
    EXPECT_EQ(block.substr(0, head.size()), head);
    // The closing #ENDCONFIG has 10 characters and its line end 2, which makes the 12 compared.
    EXPECT_EQ(block.substr(block.size() - 12), "#ENDCONFIG\r\n");
}

TEST(DeviceHeader, ChosenOptionsAreWrittenAndUnknownChoicesKeepTheDefault)
{
    // Two settings stand on either side of an empty line. _OLD_A repeats the value of _A_OFF and
    // is dropped in favour of the earlier name, and the line under the DEVID heading must not
    // become a setting.
    const DeviceHeader header = parseDeviceHeader("; Register Files ...\n"
                                                  ";----- CONFIG Options ---\n"
                                                  "_A_ON   EQU  H'3FFE'  ; A on\n"
                                                  "_A_OFF  EQU  H'3FFF'  ; A off\n"
                                                  "_OLD_A  EQU  H'3FFF'  ; A off\n"
                                                  "\n"
                                                  "_B_X    EQU  H'3FFD'\n"
                                                  "_B_Y    EQU  H'3FFF'\n"
                                                  ";----- DEVID Equates ---\n"
                                                  "_DEVID1 EQU  H'2006'\n");
    ASSERT_EQ(header.configWords.size(), 1u);
    const ConfigSetting& a = header.configWords[0].settings[0];
    EXPECT_EQ(a.options, (std::vector<ConfigOption>{{"_A_ON", "A on"}, {"_A_OFF", "A off"}})) << "an alias once";
    // The 0 picks _A_ON. The 7 lies past the two options of the second setting, which therefore
    // keeps its default _B_Y, the option with the highest value.
    EXPECT_EQ(configBlock(header, {{0, 7}}, "\n"), "#CONFIG\n    __config _A_ON & _B_Y\n#ENDCONFIG\n");
}

TEST(DeviceHeader, AMissingHeaderGivesNoHelp)
{
    // An unknown device, an empty folder list and an empty name each give no header. None of these
    // needs gputils, so the test runs without a skip.
    EXPECT_EQ(readDeviceHeader("PIC16F9999", {GputilsHeaders}), std::nullopt);
    EXPECT_EQ(readDeviceHeader("PIC16F628A", {}), std::nullopt);
    EXPECT_EQ(readDeviceHeader("", {GputilsHeaders}), std::nullopt);
}

TEST(DeviceHeader, HeadersAreLookedForWhereGpasmLooks)
{
    // The environment belongs to the whole process, so the value is put back at the end for the
    // tests that follow. It is copied into a string because the pointer from getenv may not
    // survive the change.
    std::optional<std::string> saved;
    if (const char* value = std::getenv("GPUTILS_HEADER_PATH"))
        saved = value;
    setenv("GPUTILS_HEADER_PATH", "/opt/pic/headers", 1);
    EXPECT_EQ(headerFolders(), std::vector<std::string>{"/opt/pic/headers"}) << "the variable stands in gpasm's place";
    // With the variable gone, the folder has to be worked out from where gpasm is installed.
    unsetenv("GPUTILS_HEADER_PATH");
    // This is checked only where gpasm is in /usr/bin and not also in /usr/local/bin, since a
    // second copy could lead to another folder. From /usr/bin/gpasm the answer is
    // /usr/share/gputils/header.
    if (!platform::isWindows && std::filesystem::is_regular_file("/usr/bin/gpasm") &&
        !std::filesystem::exists("/usr/local/bin/gpasm")) {
        EXPECT_EQ(headerFolders(), std::vector<std::string>{"/usr/share/gputils/header"}) << "beside /usr/bin/gpasm";
    }
    // If the variable was not set at the start, nothing is to be done, as it is already unset
    // again.
    if (saved)
        setenv("GPUTILS_HEADER_PATH", saved->c_str(), 1);
}

TEST(DeviceHeader, HeaderFileNames)
{
    // A leading PIC is replaced by p, a name without it gets the p in front, and the rest is put
    // in small letters; both spellings of 16F628A thus give the same file.
    EXPECT_EQ(headerFileName("PIC16F628A"), "p16f628a.inc");
    EXPECT_EQ(headerFileName("16F628A"), "p16f628a.inc");
    EXPECT_EQ(headerFileName("PIC18F4550"), "p18f4550.inc");
}

} // namespace
