// The words the completion list offers, the labels a text defines, the part of the list shown for a
// typed start, and the stored AutoComplete text.
#include "SettingsFixture.h"
#include "components/logic/CompletionList.h"
#include "editor/logic/Completion.h"
#include "editor/logic/DocumentSettings.h"
#include "editor/logic/StatementTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace editor;

namespace {

using Words = std::vector<std::string>;

TEST(CompletionWordsTest, KeywordsAndNamesOnceEachSortedByTheirCapitals)
{
    // Sorting by capitals puts the underscore after the letters, so HSER_BAUD follows HSEROUT;
    // sorting by small letters would put it before HSERIN. The entry with a blank, ADC_SAMPLEUS
    // 50, is not offered. Of the names, hserin gives way to the keyword and main to the earlier
    // Main.
    KeywordGroups groups;
    groups[0] = {"HSerout", "HIGH", "HSerin", "Symbol"};
    groups[1] = {"HSER_BAUD", "ADC_SAMPLEUS", "ADC_SAMPLEUS 50"};
    groups[4] = {"AND"};
    const Words names = {"hserin", "blink", "Main", "main", "and_mask"};
    EXPECT_EQ(completionWords(groups, names), (Words{"ADC_SAMPLEUS", "AND", "and_mask", "blink", "HIGH", "HSERIN",
                                                     "HSEROUT", "HSER_BAUD", "Main", "SYMBOL"}))
        << "keywords in capitals, names as written";
    // The list is one text with a line feed between entries and none after the last.
    EXPECT_EQ(completionList(groups, {"b"}), "ADC_SAMPLEUS\nAND\nb\nHIGH\nHSERIN\nHSEROUT\nHSER_BAUD\nSYMBOL");
}

TEST(CompletionWordsTest, TheDialectsVocabularyWithTheDevicesPorts)
{
    StatementCatalogue catalogue;
    InitPBPCodes(catalogue, true);
    DevicePorts ports;
    // The other ports stay 0, which is why PORTA and TRISA must be missing from the words below.
    ports.value[0] = 6; // GPIO only
    const Words pro = completionWords(reservedWords(catalogue, true, ports), {});
    for (const char* word : {"HSERIN", "HSEROUT", "GPIO", "BIN16", "WORD", "HSER_BAUD"})
        EXPECT_NE(std::find(pro.begin(), pro.end(), word), pro.end()) << word;
    for (const char* word : {"PORTA", "TRISA", "ADC_SAMPLEUS 50"})
        EXPECT_EQ(std::find(pro.begin(), pro.end(), word), pro.end()) << word;
    EXPECT_TRUE(std::is_sorted(pro.begin(), pro.end(), [](const std::string& a, const std::string& b) {
        std::string ua = a, ub = b;
        // Both copies are put in capitals before comparing, the order the list itself promises.
        // The unsigned char parameter matters because toupper is undefined for negative values.
        for (auto* s : {&ua, &ub})
            std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return char(std::toupper(c)); });
        return ua < ub;
    }));

    // The same catalogue is filled again, now for PicBasic, while the ports stay as they were;
    // GPIO must go because of the dialect alone.
    InitPBPCodes(catalogue, false);
    const Words basic = completionWords(reservedWords(catalogue, false, ports), {});
    EXPECT_NE(std::find(basic.begin(), basic.end(), "SYMBOL"), basic.end());
    EXPECT_EQ(std::find(basic.begin(), basic.end(), "GPIO"), basic.end()) << "PicBasic colours no port names";
}

TEST(CompletionWordsTest, LabelsAreNamesAtALineStartBeforeAColon)
{
    // A label starts in the first column with a letter or underscore and runs straight up to its
    // colon, so an indented name, a comment, 1abc and the colon in x = 1 : y = 2 give nothing. A
    // repeat is dropped only when its case is the same: blink_2 and Blink_2 both stay. The last
    // line needs no line end.
    const struct {
        const char* text;
        Words labels;
    } cases[] = {
        {"main:\r\n    HIGH 1\r\nloop: GOTO loop\n", {"main", "loop"}},
        {"  indented:\n' comment:\n1abc:\nx = 1 : y = 2\n", {}},
        {"_start:\nblink_2:\n\nblink_2:\nBlink_2:", {"_start", "blink_2", "Blink_2"}},
        {"DEBUG: HIGH 1\nw VAR WORD\nc CON 5\n", {"DEBUG"}},
        {"", {}},
        {"end:", {"end"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelDefinitions(c.text), c.labels) << c.text;
}

TEST(CompletionWordsTest, TheListShowsTheEntriesThatStartWithWhatWasTyped)
{
    // Case is ignored on both sides, so hse also finds hserial_x. Nothing typed shows the whole
    // list, and text longer than an entry, as lowest is against LOW, does not match it.
    const std::string list = "HIGH\nHSERIN\nHSEROUT\nHSER_BAUD\nhserial_x\nLOW";
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"hse", "HSERIN\nHSEROUT\nHSER_BAUD\nhserial_x"},
        {"HSERO", "HSEROUT"},
        {"Hser_", "HSER_BAUD"},
        {"x", ""},
        {"", "HIGH\nHSERIN\nHSEROUT\nHSER_BAUD\nhserial_x\nLOW"},
        {"lowest", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(components::completionsStartingWith(list, '\n', c.typed), c.shown) << c.typed;
}

class AutoCompleteSettingTest : public SettingsFixture {};

TEST_F(AutoCompleteSettingTest, OnlyANumberOtherThanZeroTurnsItOn)
{
    // This has to come before the loop, which writes the setting.
    EXPECT_FALSE(settings::autoComplete()) << "absent";
    // Blanks around the number are allowed, but any other character turns the setting off, the
    // minus sign of -1 included; 00 still counts as zero.
    const struct {
        const char* stored;
        bool on;
    } cases[] = {{"1", true}, {"0", false},   {" 1 ", true}, {"2", true},  {"00", false},
                 {"", false}, {"yes", false}, {"1x", false}, {"-1", false}};
    for (const auto& c : cases) {
        writeText(file(), std::string("[Startup]\nAutoComplete=") + c.stored + "\n");
        EXPECT_EQ(settings::autoComplete(), c.on) << c.stored;
    }
    // These are the texts written for the two states, and the cases above show that both read back
    // as the same state.
    EXPECT_EQ(settings::autoCompleteText(true), "1");
    EXPECT_EQ(settings::autoCompleteText(false), "0");
}

} // namespace
