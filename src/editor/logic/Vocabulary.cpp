/*
 * Builds the word groups of the configured dialect and the basic lexer rules for its comments and
 * strings. reservedWords takes statements, defines and ports from its arguments and adds fixed
 * word lists, so the catalogue must already be filled for the same dialect as pbpMode.
 */
#include "editor/logic/Vocabulary.h"

#include <cstddef>

namespace editor {

namespace {

bool blankAfterTrim(const std::string& text)
{
    // True for an empty text too; only spaces count as blank, not tabs.
    return text.find_first_not_of(' ') == std::string::npos;
}

void addStatements(std::vector<std::string>& group, const StatementCatalogue& catalogue)
{
    for (const StatementRow& row : catalogue.codes) {
        // Stops at the first blank keyword, which in a PicBasic catalogue is row 41; rows behind a
        // gap would not be listed.
        if (blankAfterTrim(row.keyword))
            break;
        group.push_back(row.keyword);
    }
}

// The four forms of a modifier ("BIN", "IBIN", "SBIN", "ISBIN"), bare and then with 1 to maxDigits.
void addModifier(std::vector<std::string>& group, const std::string& base, int maxDigits)
{
    const std::string forms[] = {base, "I" + base, "S" + base, "IS" + base};
    for (const std::string& form : forms)
        group.push_back(form);
    // The numbered words go by number, then form: BIN1, IBIN1, SBIN1, ISBIN1, BIN2. A maxDigits of
    // 16 gives 4 + 64 words.
    for (int n = 1; n <= maxDigits; ++n) {
        for (const std::string& form : forms)
            group.push_back(form + std::to_string(n));
    }
}

void addPorts(std::vector<std::string>& group, const DevicePorts& ports)
{
    static const char* const letters = "ABCDEFGHJ";
    if (ports.value[0] != 0)
        group.push_back("GPIO");
    for (std::size_t i = 1; i < ports.value.size(); ++i) {
        if (ports.value[i] == 0)
            continue;
        // Index 0 is GPIO, so index 3 is letters[2] and gives PORTC and TRISC.
        const char letter = letters[i - 1];
        group.push_back(std::string("PORT") + letter);
        group.push_back(std::string("TRIS") + letter);
    }
}

} // namespace

KeywordGroups reservedWords(const StatementCatalogue& catalogue, bool pbpMode, const DevicePorts& ports)
{
    KeywordGroups groups;
    addStatements(groups[0], catalogue);
    if (pbpMode) {
        // Taken in Pro mode only: a PicBasic fill leaves earlier defines in the catalogue.
        groups[1].assign(catalogue.defines.begin(), catalogue.defines.end());
        groups[2] = {"WORD", "BYTE", "BIT"};
        groups[3] = {"ABS", "COS", "DCD", "DIG", "MAX", "MIN", "NCD", "REV", "SIN", "SQR"};
        groups[4] = {"AND", "OR", "XOR", "NOT"};
        addModifier(groups[5], "BIN", 16);
        addModifier(groups[5], "DEC", 5);
        addModifier(groups[5], "HEX", 4);
        groups[5].push_back("REP");
        groups[5].push_back("STR");
        addPorts(groups[0], ports);
    } else {
        groups[0].push_back("Symbol");
        groups[3] = {"MAX", "MIN"};
        groups[4] = {"AND", "OR", "XOR", "NOT"};
    }
    return groups;
}

components::LanguageDefinition picBasicLanguage()
{
    components::LanguageDefinition language;
    language.lineComment1 = "'";
    language.lineComment2 = ";";
    language.stringDelimiter = "\"";
    return language;
}

} // namespace editor
