#include "compile/logic/CompileOutput.h"

#include "settings/Store.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace build {
namespace {

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), upperAscii);
    return text;
}

// Where `word` (upper case) first stands in `text` in any mix of letter case: a skipping search
// (Horspool's) over letter-case-folded bytes, since a compiler's output can run to megabytes and is
// searched on the window's thread.
std::size_t findIgnoringCase(std::string_view text, std::string_view word)
{
    const std::size_t n = word.size();
    if (n == 0 || text.size() < n)
        return n == 0 ? 0 : std::string::npos;
    std::array<std::size_t, 256> skip;
    skip.fill(n);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        skip[c] = n - 1 - i;
        if (c >= 'A' && c <= 'Z')
            skip[c - 'A' + 'a'] = n - 1 - i;
    }
    for (std::size_t at = 0; at + n <= text.size();) {
        std::size_t k = n;
        while (k > 0 && upperAscii(text[at + k - 1]) == word[k - 1])
            --k;
        if (k == 0)
            return at;
        at += skip[static_cast<unsigned char>(text[at + n - 1])];
    }
    return std::string::npos;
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

std::string signedNumber(long long number)
{
    return (number < 0 ? "" : " ") + std::to_string(number);
}

} // namespace build
