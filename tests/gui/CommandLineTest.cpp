/*
 * Starts the program with three paths, one of them naming no file, and follows them through the
 * document windows, the file count, the toolbar caption and the Window menu, then closes the
 * program and reads back the last file it stored.
 */
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "compile/logic/Settings.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/DocumentSettings.h"

using namespace components;

namespace {

class CommandLineTest : public AppFixture {};

TEST_F(CommandLineTest, EveryPathOpensAsADocumentInOrder)
{
    writeFile("one.pbp", "HIGH PORTB.0\r\n");
    writeFile("three.pbp", "END\r\n");
    // The second path is never written, so it must open as an empty document under its full path,
    // without a prompt.
    const QString one = path("one.pbp"), two = path("sub/missing.pbp"), three = path("three.pbp");
    app::MDIMain& w = startWith({one, two, three});

    QStringList captions, texts;
    for (editor::frmEditor* doc : w.documents()) {
        captions.append(doc->windowTitle());
        texts.append(doc->View().text());
        EXPECT_EQ(doc->View().document().pathName(), doc->windowTitle());
        EXPECT_EQ(doc->tag(), doc->windowTitle());
    }
    EXPECT_EQ(captions, QStringList({one, two, three}));
    EXPECT_EQ(texts, QStringList({"HIGH PORTB.0\r\n", "", "END\r\n"}));
    // The last path given ends up active.
    EXPECT_EQ(w.activeDocument()->windowTitle(), three);
    EXPECT_EQ(w.openFileCount(), 3);
    EXPECT_EQ(w.commandBar().toolbarTool("Standard", "ID_OpenDocs").caption(), "Files: 3");
    EXPECT_EQ(w.commandBar().entryIds("ID_Window"),
              QStringList({"ID_TileH", "ID_TileV", "ID_Cascade", "ID_Arrange", "separator", "ID_Outline", "separator",
                           one, two, three}));
    EXPECT_TRUE(prompter.records().empty());

    ASSERT_TRUE(closeMain());
    // The window is still read after closing, so the close must not destroy it.
    EXPECT_EQ(w.openFileCount(), 0);
    EXPECT_EQ(setting(settings::Startup, settings::LastFile), three.toStdString());
}

} // namespace
