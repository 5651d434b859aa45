/*
 * Checks the main window from start-up to shut-down: which document opens first, where the window
 * is placed, what closing asks and stores, and how errors are worded. Settings and files are
 * written before the window is built, because start-up reads them. Answers for message boxes and
 * file dialogs are queued on the prompter before the action that asks, and its records then show
 * what was asked and in which order. Values that reach the settings at shut-down are read back
 * after closeMain(), whose result tells whether the window really closed.
 */
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "app/logic/ShellSettings.h"
#include "app/logic/WindowPlacement.h"
#include "compile/logic/Settings.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/DocumentSettings.h"

#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <QToolBar>

using namespace components;

namespace {

const QString Sep = QStringLiteral("/");

// Placement is stored in twips, 1440 to the inch, while Qt works in pixels, so expected values are
// converted at the resolution of the window's own screen. At 96 dots per inch 1500 twips give 100
// pixels and 9000 give 600.
int px(int twips, const QWidget& w)
{
    return app::twipsToPixels(twips, w.screen()->logicalDotsPerInch());
}

class MainWindowTest : public AppFixture {};

TEST_F(MainWindowTest, FirstStartWithEmptySettings)
{
    app::MDIMain& w = start();
    // A maximised document window adds its path to the title, as MDI windows do.
    EXPECT_EQ(w.windowTitle(), "Tallowby Lite - [" + programDir() + Sep + "Untitled.pbp]");
    // With no stored placement the window falls back to 9000 by 6000 twips at the top left corner.
    // The frame is part of that size, hence frameGeometry() and not geometry().
    EXPECT_EQ(w.frameGeometry(), QRect(0, 0, px(9000, w), px(6000, w)));
    EXPECT_EQ(w.windowState(), Qt::WindowNoState);
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(w.commandBar().tool(QStringLiteral("ID_File%1").arg(k)).isVisible()) << k;
    EXPECT_EQ(w.panelText(1), "Line: 1 Col: 1");
    EXPECT_EQ(w.panelText(2), "");
    EXPECT_EQ(w.panelText(3), "PBP");
    ASSERT_EQ(w.documents().size(), 1);
    editor::frmEditor* doc = w.activeDocument();
    ASSERT_NE(doc, nullptr);
    const QString untitled = programDir() + Sep + "Untitled.pbp";
    EXPECT_EQ(doc->windowTitle(), untitled);
    // The untitled document already has a full path in the program folder. Title, document path,
    // tag and Window menu entry all have to carry this same string.
    EXPECT_EQ(doc->View().document().pathName(), untitled);
    EXPECT_TRUE(doc->isMaximized());
    EXPECT_EQ(doc->View().text(), "");
    EXPECT_EQ(w.openFileCount(), 1);
    EXPECT_EQ(w.commandBar().toolbarTool("Standard", "ID_OpenDocs").caption(), "Files: 1");
    EXPECT_EQ(w.commandBar().entryIds("ID_Window"), QStringList({"ID_TileH", "ID_TileV", "ID_Cascade", "ID_Arrange",
                                                                 "separator", "ID_Outline", "separator", untitled}));
    EXPECT_EQ(doc->tag(), untitled);
    // At the default width every tool fits: nothing overflows into the toolbar's extension menu.
    QToolBar* toolbar = w.commandBar().toolBar();
    // A toolbar hides the widget of a tool that does not fit, so visibility of the widget, not of
    // the action, shows whether it overflowed.
    for (const char* id : {"ID_Device", "ID_OpenDocs"})
        EXPECT_TRUE(toolbar->widgetForAction(w.commandBar().tool(id).action())->isVisible()) << id;
}

TEST_F(MainWindowTest, CommandLinePathOpensThatFileAndLeavesLastFile)
{
    writeFile("prog.pbp", "HIGH PORTB.0\r\n");
    // LastFile names a different file that is never written. If the command line did not win, the
    // title below would show other.pbp, and if opening touched the key, the last check would fail.
    setSetting(settings::Startup, settings::LastFile, path("other.pbp").toStdString());
    app::MDIMain& w = start(path("prog.pbp"));
    ASSERT_NE(w.activeDocument(), nullptr);
    EXPECT_EQ(w.activeDocument()->windowTitle(), path("prog.pbp"));
    // The raw bytes are compared so that a changed line ending would show up.
    EXPECT_EQ(w.activeDocument()->View().document().bytes(), QByteArray("HIGH PORTB.0\r\n"));
    EXPECT_EQ(setting(settings::Startup, settings::LastFile), path("other.pbp").toStdString());
}

TEST_F(MainWindowTest, MissingFirstFileOpensEmptyAndTheFirstSaveCreatesIt)
{
    // The file is deliberately not created first. Start-up has to accept the missing path, keep it
    // as the document's name and raise no prompt, since no answer is queued.
    app::MDIMain& w = start(path("new.pbp"));
    SourceDocument& doc = w.activeDocument()->View().document();
    EXPECT_EQ(doc.pathName(), path("new.pbp"));
    EXPECT_EQ(w.activeDocument()->View().text(), "");
    w.activeDocument()->View().setText("x = 1");
    // saveFile() hands back an optional error, so an empty result means that the save worked.
    EXPECT_FALSE(doc.saveFile(doc.pathName()).has_value());
    EXPECT_EQ(readFile("new.pbp"), QByteArray("x = 1"));
}

TEST_F(MainWindowTest, LastFileIsTheFirstDocumentWithoutCommandLine)
{
    writeFile("last.pbp", "END");
    setSetting(settings::Startup, settings::LastFile, path("last.pbp").toStdString());
    app::MDIMain& w = start();
    EXPECT_EQ(w.activeDocument()->windowTitle(), path("last.pbp"));
    EXPECT_EQ(w.activeDocument()->View().text(), "END");
}

// One stored placement and the window it must lead to. The stored values are strings because some
// cases hold text that is not a number. Mind the order: the strings run top, left, width, height,
// while QRect takes left, top, width, height.
struct PlacementCase {
    const char* name;
    const char* top;
    const char* left;
    const char* width;
    const char* height;
    const char* state;
    QRect expectTwips; // outer geometry in twips
    Qt::WindowStates expectState;
};

class PlacementTest : public AppFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, RestoresAsStored)
{
    const PlacementCase& c = GetParam();
    setSetting(settings::Startup, settings::Top, c.top);
    setSetting(settings::Startup, settings::Left, c.left);
    setSetting(settings::Startup, settings::Width, c.width);
    setSetting(settings::Startup, settings::Height, c.height);
    setSetting(settings::Startup, settings::WindowState, c.state);
    // The window is built directly instead of through start(), so the checks see what the
    // constructor made of the stored values. The settings above must therefore be in place before
    // this line.
    main = std::make_unique<app::MDIMain>(QStringList(), &prompter);
    EXPECT_EQ(main->windowState(), c.expectState);
    // Left, top, width and height are converted one by one. Converting the right and bottom edges
    // instead could round to a different size.
    const QRect want(px(c.expectTwips.left(), *main), px(c.expectTwips.top(), *main), px(c.expectTwips.width(), *main),
                     px(c.expectTwips.height(), *main));
    // A maximised window reports the screen-filling rectangle as its geometry. The stored
    // rectangle survives as the normal geometry, the one used when the window is restored.
    const QRect got = c.expectState & Qt::WindowMaximized ? main->normalGeometry() : main->geometry();
    EXPECT_EQ(got, want);
}

// A bad value does not always cost the whole placement. A top or state that is not a number, a
// minimised state, or a negative top in a normal window gives the default rectangle of 9000 by
// 6000 at 0, 0. A height that is not a number is replaced alone: 12000 wide is kept and the height
// becomes 6000. The slightly negative corner is accepted with state 2, maximised. State 7 keeps
// the rectangle and opens as a normal window.
INSTANTIATE_TEST_SUITE_P(Stored, PlacementTest,
                         ::testing::Values(PlacementCase{"plain", "1500", "3000", "12000", "7500", "0",
                                                         QRect(3000, 1500, 12000, 7500), Qt::WindowNoState},
                                           PlacementCase{"maximisedAboveScreen", "-60", "-60", "12000", "7500", "2",
                                                         QRect(-60, -60, 12000, 7500), Qt::WindowMaximized},
                                           PlacementCase{"negativeTopNormal", "-60", "3000", "12000", "7500", "0",
                                                         QRect(0, 0, 9000, 6000), Qt::WindowNoState},
                                           PlacementCase{"closedMinimised", "-480000", "-480000", "12000", "7500", "1",
                                                         QRect(0, 0, 9000, 6000), Qt::WindowNoState},
                                           PlacementCase{"topNotANumber", "abc", "3000", "12000", "7500", "0",
                                                         QRect(0, 0, 9000, 6000), Qt::WindowNoState},
                                           PlacementCase{"stateNotANumber", "1500", "3000", "12000", "7500", "x",
                                                         QRect(0, 0, 9000, 6000), Qt::WindowNoState},
                                           PlacementCase{"heightNotANumber", "1500", "3000", "12000", "tall", "0",
                                                         QRect(3000, 1500, 12000, 6000), Qt::WindowNoState},
                                           PlacementCase{"unknownState", "1500", "3000", "12000", "7500", "7",
                                                         QRect(3000, 1500, 12000, 7500), Qt::WindowNoState}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ShutDownStoresPlacementDeviceAndVisibleRecentFiles)
{
    // The recent entries start in three conditions: File1 absent, File2 and File3 filled, File4
    // present but empty. Absent and empty both leave the menu entry hidden.
    setSetting(settings::Startup, "File2", "&2 /tmp/two.pbp");
    setSetting(settings::Startup, "File3", "&3 /tmp/three.pbp");
    setSetting(settings::Startup, "File4", "");
    app::MDIMain& w = start();
    EXPECT_FALSE(w.commandBar().tool("ID_File1").isVisible());
    EXPECT_TRUE(w.commandBar().tool("ID_File2").isVisible());
    EXPECT_EQ(w.commandBar().tool("ID_File2").caption(), "&2 /tmp/two.pbp");
    // Entry 4 is not in use: its key keeps its value.
    EXPECT_FALSE(w.commandBar().tool("ID_File4").isVisible());
    // Entry 1 has no stored value at this point, so File1 can reach the settings only through this
    // call and the shut-down that follows.
    w.setRecentEntry(1, "&1 /tmp/one.pbp");
    // At 96 dots per inch 1500 and 750 twips are exactly 100 and 50 pixels, so the position
    // converts back without loss and can be compared with plain numbers further down.
    w.move(px(1500, w), px(750, w));
    w.resize(px(10500, w), px(7200, w));
    // Read before closing. resize() sets the size without the frame, but the stored size includes
    // it, so the expected width and height have to come from the outer rectangle and not from
    // 10500 and 7200.
    const QRect outer = w.frameGeometry();
    const auto twips = [&](int pixels) {
        return std::to_string(app::pixelsToTwips(pixels, w.screen()->logicalDotsPerInch()));
    };
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting(settings::Startup, "File1"), "&1 /tmp/one.pbp");
    EXPECT_EQ(setting(settings::Startup, "File2"), "&2 /tmp/two.pbp");
    EXPECT_EQ(setting(settings::Startup, "File3"), "&3 /tmp/three.pbp");
    EXPECT_EQ(setting(settings::Startup, "File4"), "");
    EXPECT_EQ(outer.topLeft(), QPoint(px(1500, *main), px(750, *main)));
    EXPECT_EQ(setting(settings::Startup, settings::Left), "1500");
    EXPECT_EQ(setting(settings::Startup, settings::Top), "750");
    EXPECT_EQ(setting(settings::Startup, settings::Width), twips(outer.width()));
    EXPECT_EQ(setting(settings::Startup, settings::Height), twips(outer.height()));
    EXPECT_EQ(setting(settings::Startup, settings::WindowState), "0");
    EXPECT_EQ(setting(settings::Startup, settings::DefaultDevice), "0");
    // The untitled path is stored as the last file although nothing was ever saved under it.
    EXPECT_EQ(setting(settings::Startup, settings::LastFile), (programDir() + Sep + "Untitled.pbp").toStdString());
}

TEST_F(MainWindowTest, ModifiedDocumentAsksAndCancelKeepsEverythingOpen)
{
    app::MDIMain& w = start();
    w.activeDocument()->View().setText("HIGH 1");
    // Answers are consumed in the order they are queued, so they have to be there before
    // closeMain() runs into the question.
    prompter.answerMessage(Answer::Cancel);
    EXPECT_FALSE(closeMain());
    ASSERT_EQ(prompter.records().size(), 1u);
    const PromptRecord& r = prompter.records()[0];
    EXPECT_EQ(r.text, "Save Changes to " + programDir() + Sep + "Untitled.pbp");
    EXPECT_EQ(r.title, "Tallowby Lite");
    EXPECT_EQ(r.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(r.icon, Icon::Question);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.documents().size(), 1);
    EXPECT_EQ(w.openFileCount(), 1);
    EXPECT_EQ(w.commandBar().toolbarTool("Standard", "ID_OpenDocs").caption(), "Files: 1");
    // setting() gives "<absent>" for a key that is not in the file. Width is written at shut-down,
    // so its absence shows that the cancel came before any placement was stored.
    EXPECT_EQ(setting(settings::Startup, settings::Width), "<absent>"); // nothing of the shut-down ran
}

TEST_F(MainWindowTest, YesSavesThroughTheSaveDialog)
{
    app::MDIMain& w = start();
    w.activeDocument()->View().setText("HIGH 1\r\n");
    prompter.answerMessage(Answer::Yes);
    // Yes on an untitled document leads on to the save dialog, so a second answer is needed. The
    // dialog is offered the untitled path, and the chosen name becomes both the saved file and
    // LastFile.
    prompter.answerFile(path("saved.pbp"));
    EXPECT_TRUE(closeMain());
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(prompter.records()[1].kind, PromptRecord::SaveFile);
    EXPECT_EQ(prompter.records()[1].text, programDir() + Sep + "Untitled.pbp");
    EXPECT_EQ(readFile("saved.pbp"), QByteArray("HIGH 1\r\n"));
    EXPECT_EQ(setting(settings::Startup, settings::LastFile), path("saved.pbp").toStdString());
}

TEST_F(MainWindowTest, YesThenCancelledOrEmptySaveDialogKeepsTheWindow)
{
    app::MDIMain& w = start();
    w.activeDocument()->View().setText("x");
    prompter.answerMessage(Answer::Yes);
    // An empty optional stands for a cancelled dialog. The empty string further down stands for a
    // dialog that was confirmed without a name, and that case alone brings up a message.
    prompter.answerFile(std::nullopt);
    EXPECT_FALSE(closeMain());
    EXPECT_EQ(prompter.records().size(), 2u); // no message for the cancel

    // Dropping the earlier records lets the second attempt be counted from zero: question, save
    // dialog, then the complaint about the name.
    prompter.clear();
    prompter.answerMessage(Answer::Yes);
    prompter.answerFile(QString());
    prompter.answerMessage(Answer::OK);
    EXPECT_FALSE(closeMain());
    ASSERT_EQ(prompter.records().size(), 3u);
    EXPECT_EQ(prompter.records()[2].text, "No file name entered.");
    EXPECT_EQ(prompter.records()[2].title, "File Error");
    EXPECT_EQ(prompter.records()[2].buttons, Buttons::OK);
    EXPECT_EQ(prompter.records()[2].icon, Icon::None);
    EXPECT_EQ(w.documents().size(), 1);
    EXPECT_EQ(w.openFileCount(), 1);
}

TEST_F(MainWindowTest, FailedSaveIsReportedAndKeepsTheWindow)
{
    app::MDIMain& w = start();
    w.activeDocument()->View().setText("x");
    // An ordinary file cannot serve as a folder, so saving to a path below it must fail, whatever
    // rights the test runs with.
    writeFile("plainfile", "not a folder");
    prompter.answerMessage(Answer::Yes);
    prompter.answerFile(path("plainfile") + "/inside.pbp");
    prompter.answerMessage(Answer::OK);
    EXPECT_FALSE(closeMain());
    ASSERT_EQ(prompter.records().size(), 3u);
    // The start of the text is compared, not the description after the number. The full text is
    // printed if the check fails.
    EXPECT_TRUE(prompter.records()[2].text.startsWith("Error( 75): ")) << prompter.records()[2].text.toStdString();
    EXPECT_EQ(prompter.records()[2].title, "File Error");
    EXPECT_EQ(w.documents().size(), 1);
}

TEST_F(MainWindowTest, NoDropsTheChangesAndCloses)
{
    writeFile("keep.pbp", "old");
    app::MDIMain& w = start(path("keep.pbp"));
    w.activeDocument()->View().setText("new");
    prompter.answerMessage(Answer::No);
    EXPECT_TRUE(closeMain());
    EXPECT_EQ(readFile("keep.pbp"), QByteArray("old"));
}

TEST_F(MainWindowTest, TwoModifiedDocumentsCancelOnTheSecondKeepsThatOne)
{
    app::MDIMain& w = start();
    w.activeDocument()->View().setText("first");
    writeFile("second.pbp", "");
    openFromFileMenu(w, prompter, path("second.pbp"));
    // Opening the second file went through the prompter as well. Its records are cleared so that
    // the count of two below covers the closing questions alone.
    prompter.clear();
    w.activeDocument()->View().setText("second");
    ASSERT_EQ(w.documents().size(), 2);
    // Documents are asked about in turn. No closes the untitled one at once, and the later Cancel
    // does not bring it back, so a cancelled shut-down can still leave fewer windows open than
    // before.
    prompter.answerMessage(Answer::No);
    prompter.answerMessage(Answer::Cancel);
    EXPECT_FALSE(closeMain());
    EXPECT_EQ(prompter.records().size(), 2u);
    ASSERT_EQ(w.documents().size(), 1);
    EXPECT_EQ(w.documents()[0]->windowTitle(), path("second.pbp") + "*") << "its changes are still unsaved";
    EXPECT_EQ(w.openFileCount(), 1);
    EXPECT_EQ(w.commandBar().toolbarTool("Standard", "ID_OpenDocs").caption(), "Files: 1");
    EXPECT_FALSE(w.commandBar().entryIds("ID_Window").contains(programDir() + Sep + "Untitled.pbp"));
}

TEST_F(MainWindowTest, ClosingTheLastDocumentDisablesTheDocumentTools)
{
    app::MDIMain& w = start();
    // Switched on by hand so that the later check means something: closing the last document must
    // leave this tool as it was while it disables the ones in the list.
    w.commandBar().tool("ID_TokenColor").setEnabled(true);
    ASSERT_TRUE(w.activeDocument()->close());
    QApplication::processEvents();
    EXPECT_EQ(w.openFileCount(), 0);
    EXPECT_EQ(w.commandBar().toolbarTool("Standard", "ID_OpenDocs").caption(), "Files: 0");
    for (const char* id :
         {"ID_Cut", "ID_Copy", "ID_Paste", "ID_Undo", "ID_Redo", "ID_Save", "ID_Compile", "ID_NoMargin", "ID_Device"})
        EXPECT_FALSE(w.commandBar().tool(id).isEnabled()) << id;
    EXPECT_TRUE(w.commandBar().tool("ID_TokenColor").isEnabled());
    EXPECT_EQ(w.commandBar().entryIds("ID_Window"), QStringList({"ID_TileH", "ID_TileV", "ID_Cascade", "ID_Arrange",
                                                                 "separator", "ID_Outline", "separator"}));
    // The main window is still open here, so LastFile is stored as a document closes and does not
    // wait for the shut-down.
    EXPECT_EQ(setting(settings::Startup, settings::LastFile), (programDir() + Sep + "Untitled.pbp").toStdString());
}

// A number that is not negative gets a blank where the minus sign would stand: 53 is written as "
// 53" and -1 as "-1".
TEST_F(MainWindowTest, ShowErrorWritesTheNumberWithItsSign)
{
    app::MDIMain& w = start();
    prompter.answerMessage(Answer::OK);
    prompter.answerMessage(Answer::OK);
    w.showError({53, "File not found"});
    w.showError({-1, "Odd"});
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(prompter.records()[0].text, "Error( 53): File not found");
    EXPECT_EQ(prompter.records()[0].title, "File Error");
    EXPECT_EQ(prompter.records()[0].icon, Icon::None);
    EXPECT_EQ(prompter.records()[1].text, "Error(-1): Odd");
}

TEST_F(MainWindowTest, ShellOpenReportsWhatCannotBeOpened)
{
    app::MDIMain& w = start();
    prompter.answerMessage(Answer::OK);
    // The path does not exist, so the launch fails. The one queued answer covers the one message
    // expected, and a failure must not bring up more.
    w.ShellOpen(path("no-such-file.txt"));
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, "Unable to launch application.");
    EXPECT_EQ(prompter.records()[0].title, "Tallowby Lite");
    EXPECT_EQ(prompter.records()[0].buttons, Buttons::OK);
    EXPECT_EQ(prompter.records()[0].icon, Icon::None);
}

TEST_F(MainWindowTest, CompilerTypeSetsTheDialect)
{
    // With empty settings the panel reads PBP, as the first test shows. A stored 1 has to change
    // it to PBC at start-up.
    setSetting(settings::Startup, settings::CompilerType, "1");
    EXPECT_EQ(start().panelText(3), "PBC");
}

} // namespace
