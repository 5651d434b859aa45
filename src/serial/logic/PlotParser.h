#pragma once
// Lines of numbers as a device prints them, turned into values for the plotter. Bytes arrive in
// chunks cut anywhere (inside a number, between a CR and its LF); the parser keeps the unfinished
// line until its end comes.
//
// A line holds fields separated by blanks, commas or tabs (a run of them counts as one separator).
// A field is a number, optionally preceded by a name and a colon: `temp:21.5 hum:40`, `1,2,3`,
// `a: 5` (a field that is only `name:` names the number in the field after it). A value's series is
// its name, else the field's position in the line ("1", "2", ...).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace serial {

struct PlotValue {
    std::string name;
    double value = 0;

    bool operator==(const PlotValue&) const = default;
};

class PlotParser {
public:
    // The longest line kept; the rest of a longer one is dropped up to its end, so a device that
    // never ends its line cannot fill the memory.
    static constexpr std::size_t MaxLineLength = 4096;

    // The complete lines in `bytes` (with what came before), each parsed; a line with no number in it
    // gives nothing, not even an empty entry.
    std::vector<std::vector<PlotValue>> feed(std::string_view bytes);

    // One line's values in the order of their fields, at most one per series (a name given twice in
    // a line keeps its first place and its last value).
    static std::vector<PlotValue> parseLine(std::string_view line);

    // Forgets the unfinished line.
    void reset();

private:
    std::string m_partial;
    bool m_overlong = false;
};

} // namespace serial
