/*
 * Turns a device name in any of its spellings into the name of a gpsim model. Both public
 * functions first reduce the name with bare(), so the tables need to hold only lower case names
 * without "pic". gpsimProcessor then tries the aliases, the model list and last the standard part
 * of a low-voltage one, and the first match wins.
 */
#include "simulate/logic/ProcessorMap.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace simulate {
namespace {

// The models gpsim 0.31 lists (`processor list`), without their "pic" in front.
constexpr std::array<std::string_view, 130> Models = {
    "10f200",   "10f202",   "10f204",   "10f220",   "10f222",  "10f320",   "10lf320", "10f322",   "10lf322", "12c508",
    "12c509",   "12ce518",  "12ce519",  "12f508",   "12f509",  "12f510",   "12f629",  "12f675",   "12f683",  "12f1822",
    "12lf1822", "12f1840",  "12lf1840", "16c54",    "16c55",   "16c56",    "16c61",   "16c62",    "16c62a",  "16cr62",
    "16c63",    "16c64",    "16c65",    "16c65a",   "16c71",   "16c712",   "16c716",  "16c72",    "16c73",   "16c74",
    "16c84",    "16cr83",   "16cr84",   "16f505",   "16f73",   "16f74",    "16f716",  "16f83",    "16f84",   "16f87",
    "16f88",    "16f882",   "16f883",   "16f884",   "16f886",  "16f887",   "16f627",  "16f627a",  "16f628",  "16f628a",
    "16f630",   "16f631",   "16f648",   "16f648a",  "16f676",  "16f677",   "16f684",  "16f685",   "16f687",  "16f689",
    "16f690",   "16f818",   "16f819",   "16f871",   "16f873",  "16f874",   "16f876",  "16f877",   "16f873a", "16f874a",
    "16f876a",  "16f877a",  "16f913",   "16f914",   "16f916",  "16f917",   "16f1503", "16lf1503", "16f1705", "16lf1705",
    "16f1709",  "16lf1709", "16f1788",  "16lf1788", "16f1823", "16lf1823", "16f1825", "16lf1825", "18c242",  "18c252",
    "18c442",   "18c452",   "18f242",   "18f248",   "18f258",  "18f252",   "18f442",  "18f448",   "18f458",  "18f452",
    "18f1220",  "18f1320",  "18f14k22", "18f2221",  "18f2321", "18f2420",  "18f2455", "18f2520",  "18f2525", "18f2550",
    "18f2620",  "18f26k22", "18f4221",  "18f4321",  "18f4420", "18f4520",  "18f4550", "18f4455",  "18f4620", "18f6520",
};

// Devices gpsim runs as another model of the same core and peripherals.
struct Alias {
    std::string_view device;
    std::string_view model;
};
// "16lf84a" needs a row of its own: the low-voltage rule would turn it into "16f84a", which is not
// in Models.
constexpr std::array<Alias, 2> Aliases = {{
    {"16f84a", "16f84"},
    {"16lf84a", "16f84"},
}};

bool known(std::string_view model)
{
    return std::find(Models.begin(), Models.end(), model) != Models.end();
}

// Drops white space anywhere in the name, not just at the ends, and one leading "pic": " PIC
// 16F628A" becomes "16f628a".
std::string bare(std::string_view device)
{
    std::string name;
    for (const char c : device)
        if (!std::isspace(static_cast<unsigned char>(c)))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.rfind("pic", 0) == 0)
        name.erase(0, 3);
    return name;
}

} // namespace

std::optional<std::string> gpsimProcessor(std::string_view device)
{
    const std::string name = bare(device);
    if (name.empty())
        return std::nullopt;
    for (const Alias& alias : Aliases)
        if (alias.device == name)
            return "p" + std::string(alias.model);
    // Tried before the low-voltage rule, so "12lf1822", which has a model of its own, is not
    // turned into "12f1822".
    if (known(name))
        return "p" + name;
    // A low-voltage part runs as its standard part where gpsim has only that one.
    const auto lf = name.find("lf");
    // "16lf628a" is cut into "16" and "628a" and joined again with "f" as "16f628a". The result
    // still has to be a listed model, and a name that begins with "lf" is left alone.
    if (lf != std::string::npos && lf > 0) {
        const std::string standard = name.substr(0, lf) + "f" + name.substr(lf + 2);
        if (known(standard))
            return "p" + standard;
    }
    return std::nullopt;
}

// Going through bare() first means "16f84a" and "pic16f84a" both give "PIC16F84A", never a doubled
// "PIC". The name is not checked against the models.
std::string deviceLabel(std::string_view device)
{
    std::string name = bare(device);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "PIC" + name;
}

} // namespace simulate
