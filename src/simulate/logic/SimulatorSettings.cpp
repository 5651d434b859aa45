/*
 * Gathers what one run needs from the settings store and from the program's DEFINE lines. Both
 * sources pass their numbers through positiveNumber, so a missing, malformed or zero value counts
 * as not given and the next source or the default takes its place.
 */
#include "simulate/logic/SimulatorSettings.h"

#include "settings/Store.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace simulate {
namespace {

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A positive number written as digits with at most one point; nothing otherwise.
std::optional<double> positiveNumber(const std::string& text)
{
    std::string word = text;
    while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back())))
        word.pop_back();
    while (!word.empty() && std::isspace(static_cast<unsigned char>(word.front())))
        word.erase(0, 1);
    // Signs, exponents and decimal commas are refused here, while "4." and ".5" pass. The length
    // limit counts what is left after trimming.
    if (word.empty() || word.size() > 12 || word.find_first_not_of("0123456789.") != std::string::npos ||
        word.find('.') != word.rfind('.') || word == ".")
        return std::nullopt;
    const double value = std::strtod(word.c_str(), nullptr);
    if (!(value > 0))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> defineNumber(const std::string& source, const std::string& name)
{
    std::istringstream lines(source);
    std::string line;
    std::optional<double> found;
    const std::string wanted = upper(name);
    while (std::getline(lines, line)) {
        // Cut before the words are counted, so that "DEFINE OSC 20 ' crystal" still has exactly
        // three.
        const auto comment = line.find_first_of("';");
        if (comment != std::string::npos)
            line.erase(comment);
        std::istringstream words(line);
        std::string define, key, value, more;
        // A fourth word disqualifies the line: "DEFINE OSC 20 MHz" is skipped.
        if (!(words >> define >> key >> value) || (words >> more))
            continue;
        if (upper(define) != "DEFINE" || upper(key) != wanted)
            continue;
        // A later line with an unusable value does not clear an earlier good one: 20 followed by
        // "abc" stays 20.
        if (const auto number = positiveNumber(value))
            found = number;
    }
    return found;
}

RunSettings readRunSettings(const std::string& source)
{
    RunSettings run;
    run.program = settings::read(SimulatorSection, "Program", "");
    if (run.program.find_first_not_of(" \t") == std::string::npos)
        run.program = DefaultProgram;
    run.seconds = positiveNumber(settings::read(SimulatorSection, "Seconds", "")).value_or(DefaultSeconds);
    double megahertz = DefaultMegahertz;
    // The store wins over the program's text, so DEFINE OSC counts only while Frequency holds no
    // usable number. A value of 20 becomes 20000000 Hz.
    if (const auto stored = positiveNumber(settings::read(SimulatorSection, "Frequency", "")))
        megahertz = *stored;
    else if (const auto osc = defineNumber(source, "OSC"))
        megahertz = *osc;
    run.frequencyHz = megahertz * 1e6;
    // A rate outside 1 to 10000000 leaves the default baud in place, and the limits keep the value
    // within a long. A fraction is cut off.
    if (const auto rate = defineNumber(source, "HSER_BAUD"); rate && *rate >= 1 && *rate <= 10e6)
        run.baud = static_cast<long>(*rate);
    return run;
}

} // namespace simulate
