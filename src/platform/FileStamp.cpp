/*
 * Writes a file stamp as four decimal numbers joined by colons and reads such a line back, so both
 * functions must keep the same field order.
 */
#include "platform/FileStamp.h"

#include <charconv>

namespace platform {

std::string stampText(const FileStamp& stamp)
{
    return std::to_string(stamp.volume) + ":" + std::to_string(stamp.file) + ":" + std::to_string(stamp.size) + ":" +
           std::to_string(stamp.modified);
}

std::optional<FileStamp> parseStampText(std::string_view text)
{
    FileStamp stamp;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    const auto field = [&](auto& value, bool last) {
        const auto [next, error] = std::from_chars(at, end, value);
        // from_chars skips no blanks and reports a number too large for its field as an error, and
        // a minus sign is accepted only for the signed `modified`.
        if (error != std::errc() || next == at)
            return false;
        at = next;
        if (last)
            return at == end;
        if (at == end || *at != ':')
            return false;
        ++at;
        return true;
    };
    if (!field(stamp.volume, false) || !field(stamp.file, false) || !field(stamp.size, false) ||
        !field(stamp.modified, true))
        return std::nullopt;
    return stamp;
}

} // namespace platform
