#include "simulate/logic/Answers.h"

#include "simulate/logic/CommandStream.h"

#include <cctype>
#include <cstdlib>

namespace simulate {
namespace {

constexpr const char* Prompt = "**gpsim>";

bool hexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Takes every <XX> out of `text` and adds its byte to `bytes`.
std::string takeUartBytes(const std::string& text, std::string& bytes)
{
    std::string rest;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<' && i + 3 < text.size() && hexDigit(text[i + 1]) && hexDigit(text[i + 2]) &&
            text[i + 3] == '>') {
            bytes += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 4;
            continue;
        }
        rest += text[i++];
    }
    return rest;
}

bool allDigits(const std::string& text, bool hex)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (!(hex ? hexDigit(c) : std::isdigit(static_cast<unsigned char>(c)) != 0))
            return false;
    return true;
}

} // namespace

bool faultLine(const std::string& line)
{
    static const char* const Signs[] = {
        "Unable to find processor",
        "***ERROR",
        "syntax error",
        "No such file or directory",
        "unknown processor",
        "Unknown processor",
        "is not a valid",
        "Could not open",
        "Need a colon as first character",
    };
    for (const char* sign : Signs)
        if (line.find(sign) != std::string::npos)
            return true;
    return false;
}

void AnswerReader::line(std::string text, Answers& out)
{
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    text = takeUartBytes(text, out.uartBytes);
    // A line that holds the prompt is an echo of a command that was read, not an answer; what
    // stands before the prompt is the end of the answer before it.
    const auto prompt = text.find(Prompt);
    if (prompt != std::string::npos)
        text.erase(prompt);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    if (text.empty())
        return;
    if (faultLine(text)) {
        out.faults.push_back(text);
        return;
    }
    const std::string mark = std::string(ChunkMark) + " ";
    if (text.rfind(mark, 0) == 0 && allDigits(text.substr(mark.size()), false)) {
        out.chunksEnded.push_back(std::atoi(text.c_str() + mark.size()));
        return;
    }
    const auto equals = text.find(" = 0x");
    if (equals == std::string::npos)
        return;
    const std::string name = text.substr(0, equals);
    const std::string value = text.substr(equals + 5);
    if (!allDigits(value, true) || value.size() > 16)
        return;
    if (allDigits(name, false)) {
        out.cycles = std::strtoull(name.c_str(), nullptr, 10);
        return;
    }
    // A register's name as gpsim writes it: a letter or '_' first.
    bool word = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
    for (const char c : name)
        word = word && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.');
    if (word)
        out.registers[name] = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 16));
}

Answers AnswerReader::feed(const std::string& bytes)
{
    Answers out;
    m_pending += bytes;
    std::size_t start = 0;
    for (;;) {
        const auto end = m_pending.find('\n', start);
        if (end == std::string::npos)
            break;
        line(m_pending.substr(start, end - start), out);
        start = end + 1;
    }
    m_pending.erase(0, start);
    // Bytes the program sent stand at the start of a line that ends only when the chunk does: they
    // are taken at once, and what stays waits for its line's end.
    std::string kept;
    std::size_t i = 0;
    while (i < m_pending.size()) {
        if (m_pending[i] == '<' && i + 3 < m_pending.size() && hexDigit(m_pending[i + 1]) &&
            hexDigit(m_pending[i + 2]) && m_pending[i + 3] == '>' &&
            kept.find_first_not_of("\r") == std::string::npos) {
            out.uartBytes += static_cast<char>(std::strtol(m_pending.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 4;
            continue;
        }
        kept += m_pending.substr(i);
        break;
    }
    m_pending = kept;
    return out;
}

Answers AnswerReader::finish()
{
    Answers out;
    if (!m_pending.empty())
        line(m_pending, out);
    m_pending.clear();
    return out;
}

} // namespace simulate
