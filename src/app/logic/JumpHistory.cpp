/*
 * Keeps two stacks, newest place last: going back or forward pops a place off one and pushes the
 * caret's place on the other, while a fresh jump empties the forward stack.
 */
#include "app/logic/JumpHistory.h"

namespace app {

void JumpHistory::push(std::deque<JumpPlace>& stack, const JumpPlace& place)
{
    // Repeated jumps from one place leave a single entry.
    if (!stack.empty() && stack.back() == place)
        return;
    stack.push_back(place);
    while (stack.size() > Depth)
        stack.pop_front();
}

void JumpHistory::jumped(const JumpPlace& from)
{
    push(m_back, from);
    m_forward.clear();
}

std::optional<JumpPlace> JumpHistory::back(const JumpPlace& current)
{
    if (m_back.empty())
        return std::nullopt;
    JumpPlace to = m_back.back();
    m_back.pop_back();
    push(m_forward, current);
    return to;
}

std::optional<JumpPlace> JumpHistory::forward(const JumpPlace& current)
{
    if (m_forward.empty())
        return std::nullopt;
    JumpPlace to = m_forward.back();
    m_forward.pop_back();
    push(m_back, current);
    return to;
}

} // namespace app
