/*
 * Tests a finished compile in three steps, in which an unknown exit status or stamp counts as a
 * failure.
 */
#include "compile/logic/CompileEnd.h"

namespace build {

bool leftCleanProgram(const CompileEnd& end, const std::optional<std::int64_t>& hexModified)
{
    if (end.how != CompileEnd::How::Result || end.errorLine)
        return false;
    if (!end.exitStatus || *end.exitStatus != 0)
        return false;
    return end.started && hexModified && *hexModified >= *end.started;
}

} // namespace build
