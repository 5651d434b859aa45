#include "compile/logic/ProgrammerTranscript.h"

#include "compile/logic/AsciiCase.h"
#include "components/logic/TextEncoding.h"

namespace build {
namespace {

// A line without an end is scanned once it is this long and only its last few bytes kept, so a
// programmer that writes no line ends costs no more than one that does.
constexpr std::size_t LongLine = 4096;
constexpr std::size_t KeptOfLongLine = 5; // one less than "FAILED"

// How many bytes at the end of `bytes` start a UTF-8 sequence whose end is still to come.
std::size_t cutSequence(std::string_view bytes)
{
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: the lead is further back
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

const char* const ProgrammerEndedByUserLine = "Esc: ending the programmer and what it started";

bool lineReportsFailure(std::string_view line)
{
    const std::string upper = asciiUpper(line);
    return upper.find("ERROR") != std::string::npos || upper.find("FAILED") != std::string::npos;
}

std::string programmerEndLine(std::optional<int> status, const std::optional<std::string>& meaning)
{
    if (!status)
        return "Programmer ended";
    std::string line = "Programmer ended with exit status " + std::to_string(*status);
    if (meaning)
        line += ": " + *meaning;
    return line;
}

void ProgrammerTranscript::scan(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        m_line.append(bytes.substr(0, end));
        if (end == std::string_view::npos) {
            if (m_line.size() > LongLine) {
                m_failure = m_failure || lineReportsFailure(m_line);
                m_line.erase(0, m_line.size() - KeptOfLongLine);
            }
            return;
        }
        m_failure = m_failure || lineReportsFailure(m_line);
        m_line.clear();
        bytes.remove_prefix(end + 1);
    }
}

std::string ProgrammerTranscript::text(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    m_atLineStart = bytes.back() == '\n';
    return components::isValidUtf8(bytes) ? std::string(bytes) : components::windows1252ToUtf8(bytes);
}

std::string ProgrammerTranscript::add(std::string_view bytes)
{
    scan(bytes);
    std::string whole = m_held;
    whole.append(bytes);
    const std::size_t cut = cutSequence(whole);
    m_held = whole.substr(whole.size() - cut);
    whole.resize(whole.size() - cut);
    return text(whole);
}

std::string ProgrammerTranscript::note(const std::string& line)
{
    std::string result = m_atLineStart ? line : "\n" + line;
    m_atLineStart = true;
    return result + "\n";
}

std::string ProgrammerTranscript::finish(const std::string& line)
{
    m_failure = m_failure || lineReportsFailure(m_line);
    m_line.clear();
    std::string result = text(m_held);
    m_held.clear();
    if (!m_atLineStart)
        result += '\n';
    result += line;
    m_atLineStart = false;
    return result;
}

} // namespace build
