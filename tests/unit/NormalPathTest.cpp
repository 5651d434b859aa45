// One spelling for every way of writing a document's path, and one answer to "is it the same file".
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Gives each test its own folder where one file has several names: a.pbp is also reached through
// the folder link, the symbolic link alias.pbp and the hard link hard.pbp. A.pbp is a separate
// file, so the file system must tell upper from lower case.
class NormalPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ravelin-normal-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        ASSERT_EQ(::mkdir(path("d").c_str(), 0755), 0);
        std::ofstream(path("d/a.pbp")) << "a";
        std::ofstream(path("d/A.pbp")) << "A";
        ASSERT_EQ(::symlink(path("d").c_str(), path("link").c_str()), 0);
        ASSERT_EQ(::symlink(path("d/a.pbp").c_str(), path("d/alias.pbp").c_str()), 0);
        ASSERT_EQ(::link(path("d/a.pbp").c_str(), path("d/hard.pbp").c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0); }
    std::string path(const std::string& name) const { return m_dir + "/" + name; }
    std::string m_dir;
};

TEST_F(NormalPathTest, EverySpellingOfAPathComesOutTheSame)
{
    // Names that do not exist are normalised too: in link/new/../x.pbp the link becomes d and the
    // missing folder cancels out, giving d/x.pbp.
    const struct {
        const char* spelled;
        const char* normal;
    } cases[] = {
        {"d/a.pbp", "d/a.pbp"},           {"d//a.pbp", "d/a.pbp"},
        {"d/./a.pbp", "d/a.pbp"},         {"d/../d/a.pbp", "d/a.pbp"},
        {"link/a.pbp", "d/a.pbp"},        {"link/../d/a.pbp", "d/a.pbp"},
        {"d/alias.pbp", "d/a.pbp"},       {"d/missing.pbp", "d/missing.pbp"},
        {"link/new/../x.pbp", "d/x.pbp"}, {"d/", "d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::normalPath(path(c.spelled)), path(c.normal)) << c.spelled;
    // Relative paths start from the real folder, so from inside link both spellings lead to d.
    ASSERT_EQ(::chdir(path("link").c_str()), 0);
    EXPECT_EQ(platform::normalPath("../d/a.pbp"), path("d/a.pbp"));
    EXPECT_EQ(platform::normalPath("a.pbp"), path("d/a.pbp"));
    // Leaves the folder before TearDown deletes it.
    ASSERT_EQ(::chdir("/"), 0);
}

TEST_F(NormalPathTest, OneFileIsTheSameFileHoweverItIsReached)
{
    // A hard link has a path of its own that no link resolution changes, so existing files need
    // more than a comparison of normal paths. For d/new.pbp, which does not exist, the path has to
    // decide.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"d/a.pbp", "link//a.pbp", true}, {"d/a.pbp", "d/alias.pbp", true},    {"d/a.pbp", "d/hard.pbp", true},
        {"d/a.pbp", "d/A.pbp", false},    {"d/new.pbp", "link/new.pbp", true}, {"d/new.pbp", "d/New.pbp", false},
        {"d/a.pbp", "d/new.pbp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::sameFile(path(c.a), path(c.b)), c.same) << c.a << " " << c.b;
}

} // namespace
