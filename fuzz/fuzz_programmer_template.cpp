// The programmer's command line over any template and values: values are put in once and never
// read as placeholders, a short path is asked for only when the template names it, and the word
// split reads back the words of any command line quoted the way Windows programs expect.

#include "Check.h"
#include "compile/logic/ProgrammerTemplate.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

// A word quoted so that the Windows command-line rules give it back unchanged.
std::string quoteWord(const std::string& word)
{
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"')
            quoted.append(2 * backslashes + 1, '\\');
        else
            quoted.append(backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

std::string joinQuoted(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words)
        line += (line.empty() ? "" : " ") + quoteWord(word);
    return line;
}

void checkExpansion(FuzzedDataProvider& input)
{
    const std::string options = input.ConsumeRandomLengthString(256);
    build::ProgrammerPlaceholders values;
    values.fileNameWinPath = input.ConsumeRandomLengthString(64);
    values.hexFileWinPath = input.ConsumeRandomLengthString(64);
    values.deviceName = input.ConsumeRandomLengthString(64);
    values.serialPort = input.ConsumeRandomLengthString(64);
    const std::string dosPath = input.ConsumeRandomLengthString(64);
    bool askedFile = false;
    bool askedHex = false;
    values.fileNameDosPath = [&] {
        askedFile = true;
        return dosPath;
    };
    values.hexFileDosPath = [&] {
        askedHex = true;
        return dosPath;
    };

    const std::string result = build::expandTemplate(options, values);
    const std::string named = upper(options);
    FUZZ_CHECK(!askedFile || named.find("{FILENAMEDOSPATH}") != std::string::npos);
    FUZZ_CHECK(!askedHex || named.find("{HEXFILEDOSPATH}") != std::string::npos);
    if (options.find('{') == std::string::npos || options.find('}') == std::string::npos)
        FUZZ_CHECK(result == options);
    // The lower-case device name is the device name with only its ASCII capitals changed.
    const std::string lower = build::expandTemplate("{DeviceNameLower}", values);
    FUZZ_CHECK(lower.size() == values.deviceName.size());
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const char c = values.deviceName[i];
        const bool capital = c >= 'A' && c <= 'Z';
        FUZZ_CHECK(lower[i] == (capital ? static_cast<char>(c - 'A' + 'a') : c));
    }
    // Each "}" closes at most one placeholder, and a value is put in whole, once.
    const std::size_t closes = std::size_t(std::count(options.begin(), options.end(), '}'));
    FUZZ_CHECK(result.size() <= options.size() + closes * 64);

    const build::ProgrammerPlaceholders none;
    FUZZ_CHECK(build::expandTemplate(options, none).size() <= options.size());
}

void checkSplit(FuzzedDataProvider& input)
{
    std::vector<std::string> words;
    const int count = input.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < count; ++i)
        words.push_back(input.ConsumeRandomLengthString(32));
    FUZZ_CHECK(build::splitCommandLine(joinQuoted(words)) == words);

    const std::string line = input.ConsumeRemainingBytesAsString();
    const std::vector<std::string> split = build::splitCommandLine(line);
    FUZZ_CHECK(split.size() <= line.size());
    FUZZ_CHECK(build::splitCommandLine(joinQuoted(split)) == split);
    if (line.find('"') == std::string::npos)
        for (const std::string& word : split)
            FUZZ_CHECK(!word.empty() && word.find_first_of(" \t") == std::string::npos);

    const std::string hex = build::hexFilePath(line, "\\/");
    // The name's last extension, if it has one, gives way to .hex; nothing before the name changes.
    FUZZ_CHECK(hex.ends_with(".hex"));
    const std::string stem = hex.substr(0, hex.size() - 4);
    FUZZ_CHECK(line.starts_with(stem));
    FUZZ_CHECK(line.substr(stem.size()).find_first_of("\\/") == std::string::npos);
    const std::string trimmed = build::trimBlanks(line);
    FUZZ_CHECK(!trimmed.starts_with(' ') && !trimmed.ends_with(' '));
    FUZZ_CHECK(line.find(trimmed) != std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    checkExpansion(input);
    checkSplit(input);
    return 0;
}
