#pragma once
// The places a main window's jumps left and reached: Go to Definition, the outline and the error
// jumps each record where the caret was, so Back returns there and Forward goes again. Places name
// their document by path, so the history runs across documents.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace app {

struct JumpPlace {
    std::string document; // the document's path as its window knows it
    int line = 0;         // from 0
    int column = 0;       // from 0

    bool operator==(const JumpPlace&) const = default;
};

class JumpHistory {
public:
    static constexpr std::size_t Depth = 50;

    // A jump from `from`: Back will return there; what Forward held is dropped. Past Depth places
    // the oldest goes.
    void jumped(const JumpPlace& from);
    // Where Back goes from `current`, which Forward then returns to; nullopt when there is none.
    std::optional<JumpPlace> back(const JumpPlace& current);
    std::optional<JumpPlace> forward(const JumpPlace& current);
    bool canGoBack() const { return !m_back.empty(); }
    bool canGoForward() const { return !m_forward.empty(); }
    std::size_t backCount() const { return m_back.size(); }

private:
    static void push(std::deque<JumpPlace>& stack, const JumpPlace& place);
    std::deque<JumpPlace> m_back;
    std::deque<JumpPlace> m_forward;
};

} // namespace app
