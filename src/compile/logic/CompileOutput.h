#pragma once
// What the compile monitor reads from the compiler's output: the version line for the About box,
// whether a line reports an error, and what the output window does next.

#include <optional>
#include <string>

namespace build {

// From the upper-cased output: the text that starts at the first "PICBASIC", c + 1 characters long
// where c is the 1-based position of the first "," anywhere in the text (0 when there is none).
// Nothing when the output holds no "PICBASIC".
std::optional<std::string> versionLine(const std::string& output);

// True when a line of the output holds "ERROR" in any mix of letter case.
bool reportsError(const std::string& output);

// The output window's next step once the result is shown, from the AutoCloseCW text.
enum class AfterResult { Nothing, CancelAutoClose, CountDown };
AfterResult afterResult(bool error, const std::string& autoCloseCW);

// A countdown or tick number as the captions write it: a blank before it when not negative.
std::string signedNumber(long long number);

} // namespace build
