// The compiler-output scanner over any output: the version line is the piece of the upper-cased
// output that starts at its "PICBASIC", an error is reported exactly when a line holds "ERROR", and
// the countdown text reads back as its number.

#include "Check.h"
#include "compile/logic/CompileOutput.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

bool someLineReportsError(const std::string& upperText)
{
    std::size_t start = 0;
    while (start <= upperText.size()) {
        std::size_t end = upperText.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = upperText.size();
        if (upperText.substr(start, end - start).find("ERROR") != std::string::npos)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const long long number = input.ConsumeIntegral<long long>();
    const std::string autoClose = input.ConsumeRandomLengthString(24);
    const bool error = input.ConsumeBool();
    const std::string output = input.ConsumeRemainingBytesAsString();
    const std::string upperOutput = upper(output);

    const auto version = build::versionLine(output);
    const std::size_t banner = upperOutput.find("PICBASIC");
    FUZZ_CHECK(version.has_value() == (banner != std::string::npos));
    if (version) {
        // A first comma before the banner cuts it short: c + 1 characters, c the comma's position.
        const std::size_t comma = upperOutput.find(',');
        const std::size_t length = comma == std::string::npos ? 1 : comma + 2;
        FUZZ_CHECK(*version == upperOutput.substr(banner, length));
    }

    FUZZ_CHECK(build::reportsError(output) == someLineReportsError(upperOutput));

    const build::AfterResult after = build::afterResult(error, autoClose);
    FUZZ_CHECK(!error || after != build::AfterResult::CountDown);
    FUZZ_CHECK(error || after != build::AfterResult::CancelAutoClose);

    const std::string shown = build::signedNumber(number);
    FUZZ_CHECK(shown.starts_with(' ') == (number >= 0) && std::stoll(shown) == number);
    return 0;
}
