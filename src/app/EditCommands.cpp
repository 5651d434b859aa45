/*
 * Builds the table that ties the Edit menu's command names to their actions. Those that work on
 * text go through onActiveView, which hands them the main window and a view, and afterwards they
 * refresh the tools their change may have affected. Undo, redo and paste refresh the undo and redo
 * tools, cut and copy refresh the Paste tool, and the selecting of all or of a line refreshes the
 * tools that need a selection.
 */
#include "app/CommandDispatch.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "components/logic/ControlCodes.h"
#include "editor/frmEditor.h"
#include "editor/logic/ClickedToken.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

using components::SourceView;

namespace app {
namespace {

// The commands act on the active document; its window keeps its tools up to date.
void undoRedoRefresh(MDIMain& main)
{
    if (editor::frmEditor* active = main.activeDocument())
        active->showUndoRedoState();
}

void pasteRefresh(MDIMain& main)
{
    // The clipboard may give no data object at all, so the pointer is tested before it is asked
    // for text.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    main.commandBar().tool(QStringLiteral("ID_PASTE")).setEnabled(data && data->hasText());
}

void cutCopyRefresh(MDIMain& main)
{
    if (editor::frmEditor* active = main.activeDocument())
        active->showSelectionState();
}

void selectAll(MDIMain& main, SourceView& view)
{
    const int n = view.document().numLines();
    view.setSel(0, 0, view.document().getLineLength(n - 1), n - 1);
    cutCopyRefresh(main);
}

void selectLine(MDIMain& main, SourceView& view)
{
    const int y = view.caretY();
    // The selection stops at the line's last character and leaves its line end out.
    view.setSel(0, y, view.document().getLineLength(y), y);
    cutCopyRefresh(main);
}

CommandAction sendCommand(int code)
{
    // The code is captured by value, because the action runs long after this function has
    // returned.
    return onActiveView([code](MDIMain&, SourceView& view) { view.executeCommand(code); });
}

CommandResult editMenuOpened(MDIMain& main)
{
    if (main.workspace().ClickedTokenClass == 0)
        main.commandBar().tool(QStringLiteral("ID_TokenColor")).setEnabled(false);
    return CommandResult::done();
}

} // namespace

std::vector<Command> editCommands()
{
    return {
        {"ID_Undo", onActiveView([](MDIMain& main, SourceView& view) {
             view.document().undo();
             undoRedoRefresh(main);
         })},
        {"ID_Redo", onActiveView([](MDIMain& main, SourceView& view) {
             view.document().redo();
             undoRedoRefresh(main);
         })},
        {"ID_Cut", onActiveView([](MDIMain& main, SourceView& view) {
             view.cut();
             pasteRefresh(main);
         })},
        {"ID_Copy", onActiveView([](MDIMain& main, SourceView& view) {
             view.copy();
             pasteRefresh(main);
         })},
        {"ID_Paste", onActiveView([](MDIMain& main, SourceView& view) {
             view.paste();
             undoRedoRefresh(main);
         })},
        {"ID_SelectAll", onActiveView(selectAll)},
        {"ID_SelectLine", onActiveView(selectLine)},
        {"ID_SelectWord", onActiveView([](MDIMain&, SourceView& view) { view.selectWord(); })},
        {"ID_Find", onActiveView([](MDIMain&, SourceView& view) { view.find(); })},
        {"ID_FindNext", onActiveView([](MDIMain&, SourceView& view) { view.findNext(); })},
        {"ID_Replace", onActiveView([](MDIMain&, SourceView& view) { view.replace(); })},
        {"ID_FindInFiles",
         [](MDIMain& main) {
             // Not wrapped in onActiveView, as a search through files can start with no document
             // open.
             main.showFindInFiles();
             return CommandResult::done();
         }},
        {"ID_GotoLine", sendCommand(components::CommandGotoLine)},
        {"ID_Indent", sendCommand(components::CommandIndent)},
        {"ID_Outdent", sendCommand(components::CommandOutdent)},
        {"ID_Edit", editMenuOpened},
    };
}

} // namespace app
