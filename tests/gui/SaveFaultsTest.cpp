// Save when the file or its folder changed under the open document: the user is told which file
// and why, the typed text stays in the window, and the file on disk is the old one or the new one.
#include "support/AppFixture.h"
#include "support/Commands.h"
#include "support/FileFixtures.h"

#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

#include <functional>

using namespace components;

namespace {

struct SaveFaultCase {
    const char* name;
    std::function<void(const QString& folder, const QString& file)> spoil; // after the document opened
    const char* message; // the File Error text up to the path; empty: the save succeeds
    const char* cause;
    QByteArray onDisk;                                                    // afterwards, when the save failed
    std::function<void(const QString& folder, const QString& file)> mend; // then a second Save succeeds
};

void PrintTo(const SaveFaultCase& c, std::ostream* out)
{
    *out << c.name;
}

void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class SaveFaultsTest : public AppFixture, public ::testing::WithParamInterface<SaveFaultCase> {};

TEST_P(SaveFaultsTest, SaveSaysWhatFailedAndLosesNothing)
{
    const SaveFaultCase& c = GetParam();
    ASSERT_TRUE(QDir(programDir()).mkdir("work"));
    const QString folder = path("work");
    const QString file = path("work/doc.pbp");
    writeFile("work/doc.pbp", "old\r\n");
    app::MDIMain& w = start(file);
    QTest::keyClicks(w.activeDocument()->View().editor(), "HIGH 1 ");
    const QByteArray typed = "HIGH 1 old\r\n";

    c.spoil(folder, file);
    {
        // Root writes past modes; the save is made as a user, who is held to them.
        ModesEnforced modes;
        if (!modes.active())
            GTEST_SKIP() << "cannot give up the right to write past file modes";
        if (*c.message)
            prompter.answerMessage(Answer::OK);
        choose(w, "ID_Save");
    }

    if (!*c.message) {
        EXPECT_TRUE(prompter.records().empty());
        EXPECT_EQ(readFile("work/doc.pbp"), typed);
        EXPECT_FALSE(w.activeDocument()->View().document().isModified());
        return;
    }
    ASSERT_EQ(prompter.records().size(), 1u);
    const PromptRecord& r = prompter.records()[0];
    // A reason that the error's name already gives is not said twice.
    EXPECT_EQ(r.text, QString(c.message) + file + (*c.cause ? QString(": ") + c.cause : QString()));
    EXPECT_EQ(r.title, "File Error");
    EXPECT_EQ(r.buttons, Buttons::OK);
    EXPECT_EQ(r.icon, Icon::None);
    EXPECT_EQ(readFile("work/doc.pbp"), c.onDisk);
    EXPECT_EQ(w.activeDocument()->View().document().bytes(), typed);
    EXPECT_TRUE(w.activeDocument()->View().document().isModified());
    if (QDir(folder).exists()) {
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                  c.onDisk.isEmpty() ? 0 : 1)
            << "a temporary file was left";
    }

    // Once the cause is gone, the same Save stores what was typed.
    c.mend(folder, file);
    choose(w, "ID_Save");
    EXPECT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(readFile("work/doc.pbp"), typed);
    EXPECT_FALSE(w.activeDocument()->View().document().isModified());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SaveFaultsTest,
    ::testing::Values(
        SaveFaultCase{"fileMadeReadOnly", [](const QString&, const QString& f) { setMode(f, 0444); },
                      "Error( 70): Permission denied: cannot save ", "", "old\r\n",
                      [](const QString&, const QString& f) { setMode(f, 0644); }},
        SaveFaultCase{"folderMadeReadOnly", [](const QString& d, const QString&) { setMode(d, 0555); },
                      "Error( 70): Permission denied: cannot save ", "", "old\r\n",
                      [](const QString& d, const QString&) { setMode(d, 0755); }},
        SaveFaultCase{
            "fileDeleted", [](const QString&, const QString& f) { ASSERT_TRUE(QFile::remove(f)); }, "", "", {}, {}},
        SaveFaultCase{"folderDeleted",
                      [](const QString& d, const QString&) { ASSERT_TRUE(QDir(d).removeRecursively()); },
                      "Error( 75): Path/File access error: cannot save ",
                      "No such file or directory",
                      {},
                      [](const QString& d, const QString&) { ASSERT_TRUE(QDir().mkpath(d)); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
