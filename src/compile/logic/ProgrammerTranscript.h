#pragma once
// What the output window shows of a programmer whose output it follows: its bytes as text as they
// come, whether a line of it reports a failure, and the line that says how it ended.

#include <optional>
#include <string>
#include <string_view>

namespace build {

// True when the line holds "ERROR" or "FAILED" in any mix of letter case.
bool lineReportsFailure(std::string_view line);

// The last line of a programmer's output: "Programmer ended with exit status N", with ": " and the
// meaning of N where its preset knows one; "Programmer ended" when the system does not tell N.
std::string programmerEndLine(std::optional<int> status, const std::optional<std::string>& meaning);

// The line shown when the user ends a running programmer with Esc.
extern const char* const ProgrammerEndedByUserLine;

class ProgrammerTranscript {
public:
    // The text to append for the next bytes the programmer wrote. A UTF-8 sequence cut by the read
    // is held until the rest of it comes; bytes that are no UTF-8 are read as Windows-1252, as a
    // compile's output is.
    std::string add(std::string_view bytes);
    // The text of the bytes still held (a cut sequence the programmer never finished) and of `line`
    // on a line of its own.
    std::string finish(const std::string& line);
    // `line` on a line of its own between the programmer's output, which goes on after it.
    std::string note(const std::string& line);
    // Whether a line so far holds ERROR or FAILED.
    bool reportsFailure() const { return m_failure; }

private:
    std::string text(std::string_view bytes);
    void scan(std::string_view bytes);

    std::string m_held; // the start of a UTF-8 sequence whose end has not come yet
    std::string m_line; // the line being written, as far as it has come (its last bytes when long)
    bool m_failure = false;
    bool m_atLineStart = true; // the text so far ends with a line end, or there is none
};

} // namespace build
