// Reading and replacing files: only regular files are read, without waiting on a pipe, and every
// failure carries the system's reason.
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

using platform::FileFault;
using platform::FileKind;

namespace {

// Gives each test a new temporary folder and removes it afterwards, so names such as doc.pbp can
// be used again from one test to the next.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ravelin-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0); }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the next step. Binary mode keeps CR LF and zero bytes as they are.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::string m_dir;
};

TEST_F(FilesTest, ReadsOnlyRegularFiles)
{
    // The length is given because a zero byte would otherwise end the string: 6 characters, CR,
    // LF, the zero and 0x93 make 10.
    write("doc.pbp", std::string("HIGH 1\r\n\0\x93", 10));
    ASSERT_EQ(::symlink("doc.pbp", path("link.pbp").c_str()), 0);
    // Each of these two links points to the other, so following either one fails with the system's
    // error for too many links.
    ASSERT_EQ(::symlink("loop2", path("loop1").c_str()), 0);
    ASSERT_EQ(::symlink("loop1", path("loop2").c_str()), 0);
    ASSERT_EQ(::mkdir(path("folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
    // Binding is what creates the socket's entry in the folder.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy stops one byte short of the array, and the address was zeroed above, so the path
    // stays terminated.
    std::strncpy(address.sun_path, path("socket").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // A reason is expected where the system refuses the path. A folder, pipe, socket or device
    // exists and can be examined, so its reason is empty and the kind tells why nothing was read.
    // A path that goes through a regular file counts as missing, though its reason differs.
    const struct {
        std::string path;
        FileKind kind;
        FileFault fault;
        std::string reason;
        std::string bytes;
    } cases[] = {
        {path("doc.pbp"), FileKind::Regular, FileFault::None, "", std::string("HIGH 1\r\n\0\x93", 10)},
        {path("link.pbp"), FileKind::Regular, FileFault::None, "", std::string("HIGH 1\r\n\0\x93", 10)},
        {path("missing.pbp"), FileKind::Missing, FileFault::NotFound, "No such file or directory", ""},
        {path("doc.pbp/inside"), FileKind::Missing, FileFault::NotFound, "Not a directory", ""},
        {path("loop1"), FileKind::Other, FileFault::Other, "Too many levels of symbolic links", ""},
        {path("folder"), FileKind::Directory, FileFault::Other, "", ""},
        {path("pipe"), FileKind::Pipe, FileFault::Other, "", ""}, // no writer: reading would wait
        {path("socket"), FileKind::Socket, FileFault::Other, "", ""},
        {"/dev/zero", FileKind::Device, FileFault::Other, "", ""}, // reading would never end
        {"/dev/null", FileKind::Device, FileFault::Other, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const platform::FileResult r = platform::readRegularFile(c.path);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.bytes, c.bytes);
    }
    ::close(sock);
}

TEST_F(FilesTest, ReplaceKeepsModeAndLinkAndRefusesWhatIsNoFile)
{
    // The mode 0640 differs from the 0644 a new file usually gets, so the check below can tell a
    // kept mode from a fresh one.
    write("doc.pbp", "old");
    ASSERT_EQ(::chmod(path("doc.pbp").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("doc.pbp", path("link.pbp").c_str()), 0);
    // The write goes through the link: the target must get the new bytes, and the link must still
    // be a link.
    const platform::FileResult r = platform::replaceFile(path("link.pbp"), std::string("new\0bytes", 9));
    EXPECT_EQ(r.fault, FileFault::None) << r.reason;
    EXPECT_EQ(read("doc.pbp"), std::string("new\0bytes", 9));
    struct stat st {};
    // lstat looks at the link itself, while stat below follows it to the document.
    ASSERT_EQ(::lstat(path("link.pbp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(path("doc.pbp").c_str(), &st), 0);
    // The mask removes the bits for the file type and leaves the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    ASSERT_EQ(::mkdir(path("folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
    const struct {
        std::string path;
        FileKind kind;
        FileFault fault;
        std::string reason;
    } refused[] = {
        {path("folder"), FileKind::Directory, FileFault::Other, ""},
        {path("pipe"), FileKind::Pipe, FileFault::Other, ""},
        {path("gone/doc.pbp"), FileKind::Missing, FileFault::NotFound, "No such file or directory"},
        {path("doc.pbp/doc.pbp"), FileKind::Missing, FileFault::NotFound, "Not a directory"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        const platform::FileResult failed = platform::replaceFile(c.path, "x");
        EXPECT_EQ(failed.kind, c.kind);
        EXPECT_EQ(failed.fault, c.fault);
        EXPECT_EQ(failed.reason, c.reason);
    }
    // The refused call must not have put a regular file in the pipe's place.
    ASSERT_EQ(::lstat(path("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // Four entries are expected: doc.pbp, link.pbp, folder and pipe. The -A option also lists
    // names that start with a dot, so a hidden leftover would be counted.
    EXPECT_EQ(std::system(("test \"$(ls -A '" + m_dir + "' | wc -l)\" = 4").c_str()), 0) << "a temporary file was left";
}

TEST_F(FilesTest, NewFileGetsTheUsualPermissions)
{
    // The umask belongs to the whole process, so it is put back before the first assertion that
    // can leave the test. With 022 the usual 0666 becomes 0644.
    const mode_t old = ::umask(022);
    const platform::FileResult r = platform::replaceFile(path("new.pbp"), "x");
    ::umask(old);
    ASSERT_EQ(r.fault, FileFault::None) << r.reason;
    struct stat st {};
    ASSERT_EQ(::stat(path("new.pbp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

} // namespace
