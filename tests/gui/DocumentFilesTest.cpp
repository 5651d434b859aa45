// What the first document does with a path that is no readable file, and what a failed save says.
#include "support/AppFixture.h"
#include "support/FileFixtures.h"

#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

using namespace components;

namespace {

class DocumentFilesTest : public AppFixture {
protected:
    QString untitled() const { return programDir() + "/Untitled.pbp"; }

    void expectFileError(std::size_t index, const QString& text) const
    {
        // A failed ASSERT leaves this helper but not the calling test; here it keeps the access on
        // the next line within the records.
        ASSERT_GT(prompter.records().size(), index);
        const PromptRecord& r = prompter.records()[index];
        EXPECT_EQ(r.kind, PromptRecord::Message);
        EXPECT_EQ(r.text, text);
        EXPECT_EQ(r.title, "File Error");
        EXPECT_EQ(r.buttons, Buttons::OK);
        EXPECT_EQ(r.icon, Icon::None);
    }

    void typeIntoDocument(const QString& text) { QTest::keyClicks(main->activeDocument()->View().editor(), text); }

    // Exit, answering Yes to the save question and keeping the path the save dialog offers; OK
    // closes the error report that a failing save brings.
    bool exitSaving(bool saveFails = false)
    {
        // Closing prompts from inside closeMain(), so the answers are queued first and in the
        // order of the prompts: the question, the dialog, then the report of a failed save. The
        // result is false when the window stays open.
        prompter.answerMessage(Answer::Yes);
        prompter.answerFile(main->activeDocument()->View().document().pathName());
        if (saveFails)
            prompter.answerMessage(Answer::OK);
        return closeMain();
    }
};

struct UnreadableCase {
    const char* name;
    // Runs inside the test, because the table is built before a fixture has a program directory to
    // put the file in.
    std::function<QString(const QString& dir)> make; // returns the path to start with
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const UnreadableCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnreadableFirstDocumentTest : public DocumentFilesTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFirstDocumentTest, ReportsItAndOpensTheUntitledDocument)
{
    // Gives the fallback document a text of its own, so that the check on the view's text shows
    // the file was loaded and not merely named in the title.
    writeFile("Untitled.pbp", "END\r\n");
    const QString start = GetParam().make(programDir());
    prompter.answerMessage(Answer::OK);
    app::MDIMain& w = this->start(start);

    ASSERT_EQ(prompter.records().size(), 1u);
    // For the folder case the whole text is "Error( 75): Path/File access error: cannot read
    // <dir>/folder.pbp: it is a folder".
    expectFileError(0, "Error( 75): Path/File access error: cannot read " + start + ": " + GetParam().reason);
    ASSERT_EQ(w.documents().size(), 1);
    EXPECT_EQ(w.activeDocument()->windowTitle(), untitled());
    EXPECT_EQ(w.activeDocument()->View().document().pathName(), untitled());
    EXPECT_EQ(w.activeDocument()->View().text(), "END\r\n");
    // The path that could not be read must not be counted as an open file beside the untitled one.
    EXPECT_EQ(w.openFileCount(), 1);
}

// It is bind() that creates the socket's entry in the folder, and that entry is what the program
// is then told to open. Nothing has to listen on it.
int boundSocket(const QString& path)
{
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most one byte less than the array is copied into the zeroed struct, so the path stays
    // terminated.
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path - 1);
    return ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? sock : -1;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableFirstDocumentTest,
                         ::testing::Values(UnreadableCase{"folder",
                                                          [](const QString& dir) {
                                                              QDir(dir).mkdir("folder.pbp");
                                                              return dir + "/folder.pbp";
                                                          },
                                                          "it is a folder"},
                                           UnreadableCase{"fifo", // without a writer: a read would wait forever
                                                          [](const QString& dir) {
                                                              ::mkfifo(QFile::encodeName(dir + "/pipe.pbp").constData(),
                                                                       0644);
                                                              return dir + "/pipe.pbp";
                                                          },
                                                          "it is a named pipe"},
                                           UnreadableCase{"devzero",
                                                          [](const QString&) { return QStringLiteral("/dev/zero"); },
                                                          "it is a device"},
                                           UnreadableCase{"socket",
                                                          [](const QString& dir) {
                                                              boundSocket(dir + "/socket.pbp");
                                                              return dir + "/socket.pbp";
                                                          },
                                                          "it is a socket"},
                                           UnreadableCase{"symlinkLoop",
                                                          [](const QString& dir) {
                                                              // The second argument is the link to create: a.pbp
                                                              // points to b.pbp, which does not exist yet, and the
                                                              // next call points b.pbp back to a.pbp. Resolving
                                                              // either one goes round until the system gives up,
                                                              // so the expected reason is the system's own error
                                                              // text.
                                                              QFile::link(dir + "/b.pbp", dir + "/a.pbp");
                                                              QFile::link(dir + "/a.pbp", dir + "/b.pbp");
                                                              return dir + "/a.pbp";
                                                          },
                                                          "Too many levels of symbolic links"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The exit question's Yes must not replace a file whose bytes were never read with what was typed.
TEST_F(DocumentFilesTest, WriteOnlyFileIsReportedAndNeverWrittenOver)
{
    const QByteArray original(57, 'a');
    writeFile("wo.pbp", original);
    // The owner may write but not read. A save to this path would therefore succeed, and the file
    // survives only if the document does not keep its name.
    ASSERT_EQ(::chmod(QFile::encodeName(path("wo.pbp")).constData(), 0200), 0);
    {
        // Root reads past mode bits; this thread is held to them as a user is.
        ModesEnforced modes;
        if (!modes.active())
            GTEST_SKIP() << "cannot give up the right to read past file modes";
        prompter.answerMessage(Answer::OK);
        app::MDIMain& w = start(path("wo.pbp"));
        // The reason is the error's own name, said once.
        expectFileError(0, "Error( 70): Permission denied: cannot read " + path("wo.pbp"));
        EXPECT_EQ(w.activeDocument()->View().document().pathName(), untitled());

        // Makes the untitled document modified, so that closing asks the save question.
        typeIntoDocument("x");
        EXPECT_TRUE(exitSaving());
        // The report from the start, then the save question and its dialog, both of which must
        // name the untitled file.
        ASSERT_EQ(prompter.records().size(), 3u);
        EXPECT_EQ(prompter.records()[1].text, "Save Changes to " + untitled());
        EXPECT_EQ(prompter.records()[2].text, untitled());
    }
    // Read back after modes has gone out of scope, since under it this test could not read wo.pbp
    // either.
    EXPECT_EQ(readFile("Untitled.pbp"), "x");
    EXPECT_EQ(readFile("wo.pbp"), original);
}

struct FailingSaveCase {
    const char* name;
    std::function<bool(TmpfsMount&)> spoil; // once the old file is written
    const char* message;                    // up to the path
    const char* cause;
};

void PrintTo(const FailingSaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailingSaveTest : public DocumentFilesTest, public ::testing::WithParamInterface<FailingSaveCase> {};

// A save that fails says which file and why, and leaves the old file and the window as they were.
TEST_P(FailingSaveTest, NamesTheFileAndTheCause)
{
    const FailingSaveCase& c = GetParam();
    ASSERT_TRUE(QDir(programDir()).mkdir("mnt"));
    TmpfsMount mount(path("mnt"), 64);
    if (!mount.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    // The old file has to be there before spoil() runs, because afterwards the file system takes
    // no new data.
    writeFile("mnt/doc.pbp", "old\r\n");
    ASSERT_TRUE(c.spoil(mount));

    app::MDIMain& w = start(path("mnt/doc.pbp"));
    typeIntoDocument("HIGH 1 ");
    EXPECT_FALSE(exitSaving(true));
    ASSERT_EQ(prompter.records().size(), 3u);
    // Record 2 is the report, after the question and the dialog. For the full disk it reads
    // "Error( 75): Path/File access error: cannot save <dir>/mnt/doc.pbp: No space left on
    // device".
    expectFileError(2, QString(c.message) + path("mnt/doc.pbp") + ": " + c.cause);
    EXPECT_EQ(readFile("mnt/doc.pbp"), "old\r\n");
    // Hidden files are listed too, as a temporary name may start with a dot. The trailing dot in
    // the search text matches a name such as "doc.pbp.X1" but not "doc.pbp" itself, which the join
    // follows with a space or nothing.
    EXPECT_FALSE(QDir(path("mnt")).entryList(QDir::Hidden | QDir::Files).join(' ').contains("doc.pbp."))
        << "a temporary file was left";
    EXPECT_EQ(w.documents().size(), 1);
    EXPECT_TRUE(w.activeDocument()->View().document().isModified());
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, FailingSaveTest,
    ::testing::Values(FailingSaveCase{"full", [](TmpfsMount& m) { return m.fill(); },
                                      "Error( 75): Path/File access error: cannot save ", "No space left on device"},
                      FailingSaveCase{"readOnly", [](TmpfsMount& m) { return m.remountReadOnly(); },
                                      "Error( 70): Permission denied: cannot save ", "Read-only file system"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
