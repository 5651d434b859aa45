#include "build/logic/CompileOutput.h"

#include "settings/Store.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace build {
namespace {

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), upperAscii);
    return text;
}

// Where `word` (upper case) first stands in `text` in any mix of letter case: a skipping search,
// since a compiler's output can run to megabytes and is searched on the window's thread.
std::size_t findIgnoringCase(std::string_view text, std::string_view word)
{
    const auto hash = [](char c) { return std::hash<char>()(upperAscii(c)); };
    const auto same = [](char a, char b) { return upperAscii(a) == upperAscii(b); };
    const std::boyer_moore_horspool_searcher searcher(word.begin(), word.end(), hash, same);
    const auto found = std::search(text.begin(), text.end(), searcher);
    return found == text.end() ? std::string::npos : static_cast<std::size_t>(found - text.begin());
}

} // namespace

std::optional<std::string> versionLine(const std::string& output)
{
    const auto p = findIgnoringCase(output, "PICBASIC");
    if (p == std::string::npos)
        return std::nullopt;
    const auto comma = output.find(',');
    const std::size_t c = comma == std::string::npos ? 0 : comma + 1;
    return upper(output.substr(p, c + 1));
}

bool reportsError(const std::string& output)
{
    // No line end lies inside "ERROR", so a search of the whole text finds the first such line.
    return findIgnoringCase(output, "ERROR") != std::string::npos;
}

AfterResult afterResult(bool error, const std::string& autoCloseCW)
{
    const double flag = settings::leadingNumber(autoCloseCW);
    if (error)
        return flag != 0 ? AfterResult::CancelAutoClose : AfterResult::Nothing;
    return flag == 1 ? AfterResult::CountDown : AfterResult::Nothing;
}

std::string signedNumber(long long number) { return (number < 0 ? "" : " ") + std::to_string(number); }

} // namespace build
