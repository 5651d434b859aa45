// A document save killed at any moment leaves the file whole: the old content or the new, never
// part of one and part of the other, and never empty.
#include "KilledWriter.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Two large contents of different lengths, so a mix of them or a cut shows in the size or the bytes.
std::string content(char fill, std::size_t lines)
{
    std::string text;
    const std::string line = std::string(70, fill) + "\r\n";
    text.reserve(line.size() * lines);
    for (std::size_t i = 0; i < lines; ++i)
        text += line;
    return text;
}

TEST(KilledSaveTest, TheFileIsTheOldOrTheNewContent)
{
    char pattern[] = "/tmp/ravelin-killed-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string file = dir + "/big.pbp";
    const std::string first = content('a', 60000);  // about 4 MB
    const std::string second = content('b', 45000); // about 3 MB
    ASSERT_EQ(platform::replaceFile(file, first).fault, platform::FileFault::None);

    std::mt19937 random(20261218);
    for (int round = 0; round < 24; ++round) {
        const pid_t child = startWriter([&](int i) { platform::replaceFile(file, i % 2 ? second : first); }, 0);
        ASSERT_GT(child, 0); // one save is done, the next one under way
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
        killWriter(child);
        const std::string now = readAll(file);
        EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
    }
    ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

} // namespace
