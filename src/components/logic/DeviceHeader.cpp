/*
 * Reads a chip's registers, bits and configuration settings from the assembler's header file, and
 * makes help lines and a #CONFIG block from them. readDeviceHeader() looks for the file in the
 * folders it is given, such as those from headerFolders(), and hands its bytes to
 * parseDeviceHeader(), which goes through the lines once and lets the latest part header decide
 * what an EQU line means. registerHelp() and configBlock() then work from the finished
 * DeviceHeader alone. Its lookups ignore ASCII letter case, while the parser drops repeated
 * registers and bits only when they are spelled alike.
 */
#include "components/logic/DeviceHeader.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

namespace components {

namespace {

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The word at the start of `text` (after blanks), and the text after it.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    std::size_t n = 0;
    while (n < text.size() && isWordChar(text[n]))
        ++n;
    return {text.substr(0, n), text.substr(n)};
}

// The views point into the text the line came from, so names and comments are copied to strings
// before they go into a DeviceHeader.
struct Equate {
    std::string_view name;
    std::uint32_t value = 0;
    std::string_view comment;
};

// "NAME  EQU  H'0086'    ; comment"
std::optional<Equate> equateOf(std::string_view line)
{
    auto [name, rest] = firstWord(line);
    if (name.empty())
        return std::nullopt;
    auto [keyword, after] = firstWord(rest);
    if (!sameIgnoringCase(keyword, "EQU"))
        return std::nullopt;
    after = trimmed(after);
    // Three characters are the least that can hold the H, the quote and something after them; the
    // check also keeps the two index reads in range.
    if (after.size() < 3 || upperAscii(after[0]) != 'H' || after[1] != '\'')
        return std::nullopt;
    after.remove_prefix(2);
    std::uint32_t value = 0;
    std::size_t digits = 0;
    for (; digits < after.size() && after[digits] != '\''; ++digits) {
        const char c = upperAscii(after[digits]);
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // The value builds up from the left: 0086 goes 0, 0, 8, 134. With more than eight digits
        // the unsigned value keeps the low 32 bits.
        value = value * 16 + std::uint32_t(digit);
    }
    // Refuses H'' and a number whose closing quote is missing.
    if (digits == 0 || digits == after.size())
        return std::nullopt;
    Equate equate{name, value, {}};
    after.remove_prefix(digits + 1);
    if (const std::size_t semicolon = after.find(';'); semicolon != std::string_view::npos)
        equate.comment = trimmed(after.substr(semicolon + 1));
    return equate;
}

// A part header: ";----- PIR1 Bits ------". Its words between the dashes, or nothing for another line.
std::optional<std::string_view> partTitle(std::string_view line)
{
    if (line.substr(0, 6) != ";-----")
        return std::nullopt;
    // A line of dashes alone gives an empty title, not a missing one, so parseDeviceHeader() still
    // treats it as a part header that ends the part before.
    line.remove_prefix(6);
    while (!line.empty() && (line.back() == '-' || isBlank(line.back())))
        line.remove_suffix(1);
    return trimmed(line);
}

// "PIR1" for "PIR1 Bits" (and "Bit", "bits"); nothing for any other title.
std::optional<std::string_view> bitsRegister(std::string_view title)
{
    auto [name, rest] = firstWord(title);
    rest = trimmed(rest);
    if (name.empty() || !(sameIgnoringCase(rest, "Bits") || sameIgnoringCase(rest, "Bit")))
        return std::nullopt;
    return name;
}

// "CONFIG1" for "CONFIG1 Options".
std::optional<std::string_view> optionsWord(std::string_view title)
{
    auto [name, rest] = firstWord(title);
    if (name.empty() || !sameIgnoringCase(trimmed(rest), "Options"))
        return std::nullopt;
    return name;
}

// "FOSC" for "_FOSC_HS": the word between the leading "_" and the next one.
std::string settingNameOf(std::string_view option)
{
    if (!option.empty() && option.front() == '_')
        option.remove_prefix(1);
    // With no second "_" find gives npos and the whole rest is the name: "_FOSC" gives "FOSC".
    return std::string(option.substr(0, option.find('_')));
}

struct WordOption {
    std::string name;
    std::uint32_t value;
    std::string description;
};

// A configuration word's setting from the options listed together: the first name of each value,
// the erased chip's value (all its bits set: the highest) as the default.
ConfigSetting wordSetting(const std::vector<WordOption>& group)
{
    // The group must hold at least one option, for both front() and the maximum below; closeGroup
    // in parseDeviceHeader() checks this first.
    ConfigSetting setting;
    setting.name = settingNameOf(group.front().name);
    std::vector<std::uint32_t> values;
    for (const WordOption& option : group) {
        // Two names for one value are the same choice to the chip, so the later one is left out.
        // Values and options grow together, which lets an index into one serve for the other.
        if (std::find(values.begin(), values.end(), option.value) != values.end())
            continue;
        values.push_back(option.value);
        setting.options.push_back({option.name, option.description});
    }
    // Values 1, 3, 2 give index 1.
    setting.defaultOption = int(std::max_element(values.begin(), values.end()) - values.begin());
    return setting;
}

// The value of the option equate "_FOSC_HS_1H" that stands for "FOSC = HS" in word 1H.
std::optional<std::uint32_t> directiveValue(const std::vector<WordOption>& equates, const std::string& setting,
                                            const std::string& option)
{
    // The text after the prefix is the word's number and may hold no further "_". Thus for option
    // HS "_FOSC_HS_1H" fits, but "_FOSC_HS_PLL_1H" does not, since that one belongs to an option
    // HS_PLL.
    const std::string prefix = "_" + setting + "_" + option + "_";
    for (const WordOption& equate : equates)
        if (equate.name.size() > prefix.size() && equate.name.compare(0, prefix.size(), prefix) == 0 &&
            equate.name.find('_', prefix.size()) == std::string::npos)
            return equate.value;
    return std::nullopt;
}

std::string hexText(unsigned value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    // The digits come out lowest first and are put in front. The loop runs once even for 0, and
    // one digit is padded to two: 0 gives "0x00", 6 gives "0x06", 0x186 stays "0x186".
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    if (text.size() < 2)
        text.insert(text.begin(), '0');
    return "0x" + text;
}

// The stem and number of a name that ends in digits: "ANS" and 13 for "ANS13".
std::optional<std::pair<std::string, int>> numbered(const std::string& name)
{
    std::size_t cut = name.size();
    while (cut > 0 && name[cut - 1] >= '0' && name[cut - 1] <= '9')
        --cut;
    // Refuses a name that is all digits or has none at its end; the limit of four digits keeps
    // std::stoi within int.
    if (cut == 0 || cut == name.size() || name.size() - cut > 4)
        return std::nullopt;
    return std::pair{name.substr(0, cut), std::stoi(name.substr(cut))};
}

// "TRISB7..TRISB0" (or "ANS13..ANS8") when the bits are numbered names of one stem that count with
// their positions, in a row; else the names from the highest position down.
std::string bitList(const std::vector<const HeaderBit*>& bits)
{
    // The position is used as an index here, so it must lie in 0 to 7; parseDeviceHeader() lets no
    // other through. Where several names share a position, the first one listed is shown.
    std::vector<const HeaderBit*> byPosition(8, nullptr);
    for (const HeaderBit* bit : bits)
        if (!byPosition[std::size_t(bit->position)])
            byPosition[std::size_t(bit->position)] = bit;
    std::vector<const HeaderBit*> shown;
    for (int position = 7; position >= 0; --position)
        if (byPosition[std::size_t(position)])
            shown.push_back(byPosition[std::size_t(position)]);
    if (shown.empty())
        return {};
    // A range needs two bits or more; a single one is shown by its plain name.
    bool counted = shown.size() > 1;
    const auto first = numbered(shown.front()->name);
    counted = counted && first.has_value();
    for (std::size_t i = 1; counted && i < shown.size(); ++i) {
        const auto next = numbered(shown[i]->name);
        // Each bit must sit right below the one before, and its number less its position must stay
        // the same. ANS13 at bit 5 and ANS8 at bit 0 both give 8, so that run is a range; a gap in
        // the positions or another stem falls back to the list of names.
        counted = next && next->first == first->first && shown[i - 1]->position == shown[i]->position + 1 &&
                  next->second - shown[i]->position == first->second - shown.front()->position;
    }
    if (counted)
        return shown.front()->name + ".." + shown.back()->name;
    std::string list;
    for (const HeaderBit* bit : shown)
        list += (list.empty() ? "" : " ") + bit->name;
    return list;
}

} // namespace

// The pointer leads into the registers vector, so it holds only while this header lives and that
// vector is unchanged. The same goes for the bit pointers from findBits() and bitsOf().
const HeaderRegister* DeviceHeader::findRegister(std::string_view name) const
{
    for (const HeaderRegister& entry : registers)
        if (sameIgnoringCase(entry.name, name))
            return &entry;
    return nullptr;
}

// One bit name can occur in several registers, hence a list, in the header's order.
std::vector<const HeaderBit*> DeviceHeader::findBits(std::string_view name) const
{
    std::vector<const HeaderBit*> found;
    for (const HeaderBit& bit : bits)
        if (sameIgnoringCase(bit.name, name))
            found.push_back(&bit);
    return found;
}

std::vector<const HeaderBit*> DeviceHeader::bitsOf(std::string_view registerName) const
{
    std::vector<const HeaderBit*> found;
    for (const HeaderBit& bit : bits)
        if (sameIgnoringCase(bit.registerName, registerName))
            found.push_back(&bit);
    return found;
}

std::vector<std::string> DeviceHeader::names() const
{
    std::vector<std::string> list;
    std::set<std::string> seen;
    // The set holds the capital form and the list the spelling first met. Registers are added
    // before bits, so a bit that shares a register's name does not appear a second time.
    const auto add = [&](const std::string& name) {
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(), upperAscii);
        if (seen.insert(upper).second)
            list.push_back(name);
    };
    for (const HeaderRegister& entry : registers)
        add(entry.name);
    for (const HeaderBit& bit : bits)
        add(bit.name);
    return list;
}

// Also true when there are no configuration words at all, as all_of holds for an empty range.
bool DeviceHeader::noConfig() const
{
    return std::all_of(configWords.begin(), configWords.end(),
                       [](const ConfigWord& word) { return word.settings.empty(); });
}

// A single pass with `part` as its state: part headers switch it, and equates are filed by it.
// Both forms of configuration data are collected side by side, the option equates in `words` and
// the CONFIG directive's comments in `directives`, and the choice between them is made after the
// last line.
DeviceHeader parseDeviceHeader(std::string_view text)
{
    enum class Part { None, Registers, Bits, Options, Directives };
    DeviceHeader header;
    Part part = Part::None;
    std::string bitsOwner;
    std::set<std::string> registerNames;
    std::set<std::pair<std::string, std::string>> bitsSeen;
    std::vector<ConfigWord> words;
    // The options read since the last blank line or part header, which together make up one
    // setting.
    std::vector<WordOption> group;
    // Keeps the option equates of all words, because the directives' defaults are worked out from
    // them at the end.
    std::vector<WordOption> optionEquates;
    ConfigWord directives{"CONFIG", {}};
    std::string label;

    // Turns the collected options into one setting of the latest word. It has to run where a list
    // can end, at a blank line, a part header, a ";===" line and the end of the text, or
    // neighbouring settings would merge and the last would be lost.
    const auto closeGroup = [&] {
        if (!group.empty() && !words.empty())
            words.back().settings.push_back(wordSetting(group));
        group.clear();
    };

    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line end is taken whole and leaves the text empty, which ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        if (line.substr(0, 4) == ";===") {
            closeGroup();
            part = Part::None;
            continue;
        }
        // This branch handles every line itself, so titles in dashes and blank lines change
        // nothing here, and only a ";===" line, tested above, leaves the part.
        if (part == Part::Directives) {
            // ";   Oscillator Selection bits:" then ";     FOSC = HS    HS oscillator (HS)"
            if (line.empty() || line.front() != ';')
                continue;
            const std::string_view body = line.substr(1);
            const std::string_view content = trimmed(body);
            auto [name, rest] = firstWord(content);
            rest = trimmed(rest);
            // For "FOSC = HS    HS oscillator (HS)" the name is FOSC, the option HS and the rest
            // its description.
            if (!name.empty() && !rest.empty() && rest.front() == '=') {
                auto [value, description] = firstWord(rest.substr(1));
                if (value.empty())
                    continue;
                std::vector<ConfigSetting>& settings = directives.settings;
                // Options go on joining the last setting while both name and label stay the same;
                // a change in either starts a new one.
                if (settings.empty() || settings.back().name != name || settings.back().label != label)
                    settings.push_back({std::string(name), label, {}, 0});
                settings.back().options.push_back({std::string(value), std::string(trimmed(description))});
            } else if (!content.empty() && content.back() == ':') {
                label = std::string(trimmed(content.substr(0, content.size() - 1)));
            }
            continue;
        }
        if (line.find("superseded by the CONFIG directive") != std::string_view::npos) {
            part = Part::Directives;
            continue;
        }
        if (const auto title = partTitle(line)) {
            closeGroup();
            if (title->find("Register Files") != std::string_view::npos) {
                // Other titles met inside the register list match none of the cases below and
                // leave this part open, so a list split under several titles is read to its end.
                part = Part::Registers;
            } else if (const auto owner = bitsRegister(*title)) {
                part = Part::Bits;
                bitsOwner = std::string(*owner);
            } else if (const auto word = optionsWord(*title)) {
                part = Part::Options;
                // "CONFIG1 Options" starts the word "_CONFIG1", the form in which configBlock()
                // writes it after __config.
                words.push_back({"_" + std::string(*word), {}});
            } else if (part == Part::Bits) {
                bitsOwner.clear(); // bits under a title that names no register
            } else if (part == Part::Options) {
                part = Part::None;
            }
            continue;
        }
        if (trimmed(line).empty()) {
            // Within the options a blank line parts one setting from the next; elsewhere it means
            // nothing.
            if (part == Part::Options)
                closeGroup();
            continue;
        }
        const auto equate = equateOf(line);
        if (!equate)
            continue;
        switch (part) {
        case Part::Registers:
            if (registerNames.insert(std::string(equate->name)).second)
                header.registers.push_back({std::string(equate->name), equate->value});
            break;
        case Part::Bits:
            // A bit needs a known register and a position within a byte. The pair of name and
            // register is what must be new, so the same bit name under another register is kept.
            if (!bitsOwner.empty() && equate->value <= 7 &&
                bitsSeen.insert({std::string(equate->name), bitsOwner}).second)
                header.bits.push_back({std::string(equate->name), bitsOwner, int(equate->value)});
            break;
        case Part::Options:
            group.push_back({std::string(equate->name), equate->value, std::string(equate->comment)});
            optionEquates.push_back(group.back());
            break;
        default:
            break;
        }
    }
    // The text may end right after an option, with no blank line to close its group.
    closeGroup();

    // When the header describes CONFIG directives, these win and the words gathered from the
    // option equates are dropped; the equates then serve only to find the defaults.
    if (!directives.settings.empty()) {
        // The erased chip's value of each setting, where the option equates name it.
        for (ConfigSetting& setting : directives.settings) {
            std::optional<std::uint32_t> highest;
            for (std::size_t i = 0; i < setting.options.size(); ++i) {
                const auto value = directiveValue(optionEquates, setting.name, setting.options[i].name);
                // The strict comparison keeps the first of equal values. If no equate names any
                // option of the setting, the default stays at 0, the first option listed.
                if (value && (!highest || *value > *highest)) {
                    highest = value;
                    setting.defaultOption = int(i);
                }
            }
        }
        header.configForm = ConfigForm::Directives;
        header.configWords.push_back(std::move(directives));
    } else {
        header.configForm = ConfigForm::Words;
        for (ConfigWord& word : words)
            if (!word.settings.empty())
                header.configWords.push_back(std::move(word));
    }
    return header;
}

// "PIC12AB" becomes "pic12ab", then "12ab", and gives "p12ab.inc"; a name without the "pic" gives
// the same file.
std::string headerFileName(std::string_view deviceName)
{
    std::string name(trimmed(deviceName));
    std::transform(name.begin(), name.end(), name.begin(), lowerAscii);
    if (name.size() > 3 && name.compare(0, 3, "pic") == 0)
        name.erase(0, 3);
    return "p" + name + ".inc";
}

std::vector<std::string> headerFolders()
{
    // As gpasm does, the folder the variable names stands in place of its own.
    if (const auto named = platform::environmentValue("GPUTILS_HEADER_PATH"); named && !named->empty())
        return {*named};
    const auto gpasm = platform::findProgram(platform::isWindows ? "gpasm.exe" : "gpasm");
    // With no folder to offer, the result is empty and readDeviceHeader() finds nothing.
    if (!gpasm)
        return {};
    // <prefix>/bin/gpasm: the headers are in <prefix>/share/gputils/header; the Windows installer
    // puts them in <prefix>\header.
    std::string prefix = *gpasm;
    // Each step cuts the last part of the path: /usr/bin/gpasm becomes /usr/bin, then /usr. A path
    // with no separator left stands for the current folder, ".".
    for (int step = 0; step < 2; ++step) {
        const std::size_t cut = prefix.find_last_of(platform::pathSeparators);
        prefix = cut == std::string::npos ? std::string(".") : prefix.substr(0, cut);
    }
    const char sep = platform::pathSeparator;
    if constexpr (platform::isWindows)
        return {prefix + sep + "header"};
    return {prefix + sep + "share" + sep + "gputils" + sep + "header"};
}

// The folders are tried in order and the first file that can be read ends the search, even if
// little is found in it. A missing or unreadable file just moves on to the next folder.
std::optional<DeviceHeader> readDeviceHeader(std::string_view deviceName, const std::vector<std::string>& folders)
{
    // A blank name would otherwise look for "p.inc".
    if (trimmed(deviceName).empty())
        return std::nullopt;
    const std::string file = headerFileName(deviceName);
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        const std::string path = folder + platform::pathSeparator + file;
        // The path is UTF-8 on either system.
        const std::filesystem::path native(std::u8string(path.begin(), path.end()));
        // With an error code passed in, a failed file test gives false and throws nothing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(native, ec))
            continue;
        std::ifstream in(native, std::ios::binary);
        if (!in)
            continue;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            continue;
        return parseDeviceHeader(bytes);
    }
    return std::nullopt;
}

// A register goes before a bit of the same name. A TRISB at 0x86 with eight numbered bits reads
// "TRISB  0x86  bits TRISB7..TRISB0"; a bit is shown with its register and position, several of
// them parted by commas.
std::optional<std::string> registerHelp(const DeviceHeader& header, std::string_view word)
{
    if (word.empty())
        return std::nullopt;
    if (const HeaderRegister* entry = header.findRegister(word)) {
        std::string help = entry->name + "  " + hexText(entry->address);
        if (const std::string bits = bitList(header.bitsOf(entry->name)); !bits.empty())
            help += "  bits " + bits;
        return help;
    }
    const std::vector<const HeaderBit*> bits = header.findBits(word);
    if (bits.empty())
        return std::nullopt;
    std::string help = bits.front()->name + "  ";
    std::set<std::pair<std::string, int>> shown;
    bool first = true;
    for (const HeaderBit* bit : bits) {
        // Bit names that differ only in letter case both match the word, so the same register and
        // position can turn up twice.
        if (!shown.insert({bit->registerName, bit->position}).second)
            continue;
        help += (first ? "" : ", ") + bit->registerName + " bit " + std::to_string(bit->position);
        first = false;
    }
    return help;
}

// `chosen` holds an option index per word and setting, in the order of header.configWords. It may
// be shorter than the header or empty: a missing, negative or too large index falls back to the
// setting's default.
std::string configBlock(const DeviceHeader& header, const std::vector<std::vector<int>>& chosen,
                        std::string_view lineEnd)
{
    // The setting must have at least one option, since the default index is used without a check.
    const auto optionOf = [&](std::size_t w, std::size_t s) -> const ConfigOption& {
        const ConfigSetting& setting = header.configWords[w].settings[s];
        int index = setting.defaultOption;
        if (w < chosen.size() && s < chosen[w].size() && chosen[w][s] >= 0 &&
            std::size_t(chosen[w][s]) < setting.options.size())
            index = chosen[w][s];
        return setting.options[std::size_t(index)];
    };
    std::string block = "#CONFIG";
    block += lineEnd;
    if (header.configForm == ConfigForm::Directives) {
        for (std::size_t w = 0; w < header.configWords.size(); ++w)
            for (std::size_t s = 0; s < header.configWords[w].settings.size(); ++s) {
                // Skipped because optionOf() would have no option to return.
                if (header.configWords[w].settings[s].options.empty())
                    continue;
                block += "    CONFIG " + header.configWords[w].settings[s].name + " = " + optionOf(w, s).name;
                block += lineEnd;
            }
    } else {
        // The word's name is written only when there are several to tell apart: one word gives
        // "__config _A & _B", two give "__config _CONFIG1, _A & _B" and a line like it for the
        // second.
        const bool named = header.configWords.size() > 1;
        for (std::size_t w = 0; w < header.configWords.size(); ++w) {
            std::string line = "    __config ";
            if (named)
                line += header.configWords[w].name + ", ";
            for (std::size_t s = 0; s < header.configWords[w].settings.size(); ++s)
                line += (s == 0 ? "" : " & ") + optionOf(w, s).name;
            block += line;
            block += lineEnd;
        }
    }
    block += "#ENDCONFIG";
    block += lineEnd;
    return block;
}

} // namespace components
