#include "compile/logic/CompileOutput.h"

#include "settings/Store.h"

#include <algorithm>

namespace build {
namespace {

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

} // namespace

std::optional<std::string> versionLine(const std::string& output)
{
    const std::string text = upper(output);
    const auto p = text.find("PICBASIC");
    if (p == std::string::npos)
        return std::nullopt;
    const auto comma = text.find(',');
    const std::size_t c = comma == std::string::npos ? 0 : comma + 1;
    return text.substr(p, c + 1);
}

bool reportsError(const std::string& output)
{
    // No line end lies inside "ERROR", so a search of the whole text finds the first such line.
    return upper(output).find("ERROR") != std::string::npos;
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
