#pragma once
// A fresh folder per test under the Windows temporary folder, and the small steps the tests under
// Wine share: files written and read by UTF-8 path, the stand-in program copied where a test wants
// it, a started program waited for.

#include "platform/Process.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace winetest {

class WineFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The folder's path, ending without a backslash; `relative` joined to it.
    const std::string& root() const { return m_root; }
    std::string path(const std::string& relative) const { return m_root + "\\" + relative; }

    std::string makeFolder(const std::string& relative) const;
    std::string writeFile(const std::string& relative, const std::string& bytes) const;
    // The stand-in console program copied to `relative` (its folders made).
    std::string copyStandin(const std::string& relative) const;

private:
    std::string m_root;
};

// The bytes of a file; nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

// The stand-in program beside the test binary.
std::string standinProgram();

// Polls the process until it has ended; false when it is still running after `milliseconds`.
bool waitForEnd(platform::StartedProcess& process, int milliseconds = 30000);

// Sets (or with nothing, removes) a variable of this process's environment, which started
// programs inherit.
void setEnvironment(const std::string& name, const std::optional<std::string>& value);

// Runs a program hidden with these arguments and waits for it; false when it did not start or end.
bool runAndWait(const std::string& program, const std::vector<std::string>& arguments);

// The number of "\r\n" pairs and of line feeds without a carriage return before them.
struct LineEnds {
    int crlf = 0;
    int bareLf = 0;
};
LineEnds countLineEnds(const std::string& bytes);

} // namespace winetest
