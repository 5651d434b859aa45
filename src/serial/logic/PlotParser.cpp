#include "serial/logic/PlotParser.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace serial {

namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == ',' || c == '\t' || c == '\v' || c == '\f';
}

// A whole field as a finite number: an optional sign, digits with an optional point and exponent.
// Anything else in the field ("12abc", "1.2.3", "inf", "0x10") makes it no number.
std::optional<double> number(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void add(std::vector<PlotValue>& values, std::string name, double value)
{
    for (PlotValue& seen : values)
        if (seen.name == name) {
            seen.value = value;
            return;
        }
    values.push_back({std::move(name), value});
}

} // namespace

std::vector<PlotValue> PlotParser::parseLine(std::string_view line)
{
    std::vector<PlotValue> values;
    // A field that is only "name:" waits here for the number in the next field.
    std::optional<std::string> pendingName;
    int position = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isSeparator(line[at]))
            ++at;
        if (at == line.size())
            break;
        std::size_t end = at;
        while (end < line.size() && !isSeparator(line[end]))
            ++end;
        const std::string_view field = line.substr(at, end - at);
        at = end;

        const std::size_t colon = field.rfind(':');
        if (colon != std::string_view::npos && colon + 1 == field.size()) {
            // "name:" alone names the next field and takes no place of its own; a lone ":" names
            // nothing.
            pendingName = colon > 0 ? std::optional<std::string>(std::string(field.substr(0, colon))) : std::nullopt;
            continue;
        }
        ++position;
        std::string name;
        std::string_view text = field;
        if (colon != std::string_view::npos && colon > 0) {
            name = std::string(field.substr(0, colon));
            text = field.substr(colon + 1);
        } else if (pendingName) {
            name = *pendingName;
        } else {
            name = std::to_string(position);
        }
        pendingName.reset();
        // A bad field is skipped: it gives no value, but it keeps its place in the count of fields,
        // so a garbled field in the middle of "1,2,3" does not move the numbers after it into
        // another series.
        if (const std::optional<double> value = number(text))
            add(values, std::move(name), *value);
    }
    return values;
}

std::vector<std::vector<PlotValue>> PlotParser::feed(std::string_view bytes)
{
    std::vector<std::vector<PlotValue>> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = at;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const std::string_view piece = bytes.substr(at, end - at);
        if (!m_overlong) {
            if (m_partial.size() + piece.size() > MaxLineLength) {
                m_partial.clear();
                m_overlong = true;
            } else {
                m_partial.append(piece);
            }
        }
        if (end == bytes.size())
            break;
        // A CR, an LF or a CR LF ends the line; the LF of a CR LF then ends an empty line, which
        // gives nothing, so the pair needs no state of its own even when a chunk ends between them.
        if (!m_overlong) {
            std::vector<PlotValue> values = parseLine(m_partial);
            if (!values.empty())
                lines.push_back(std::move(values));
        }
        m_partial.clear();
        m_overlong = false;
        at = end + 1;
    }
    return lines;
}

void PlotParser::reset()
{
    m_partial.clear();
    m_overlong = false;
}

} // namespace serial
