/*
 * Moves the user between places in the documents and feeds the history that Back and Forward walk.
 * A jump from the outline or from the name at the caret notes the current place, moves, and then
 * passes the old place to recordJump(), which compares it with where the caret ended up. goBack()
 * and goForward() instead ask m_jumps for a place and hand it to goToPlace(), which records
 * nothing itself, so walking the history does not go through recordJump().
 */
#include "app/MDIMain.h"

#include "app/CommandDispatch.h"
#include "app/OutlineDock.h"
#include "components/NativePath.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/Outline.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>

using editor::frmEditor;

namespace app {

namespace {

frmEditor* windowOf(const MDIMain& main, const QString& path)
{
    for (frmEditor* window : main.documents())
        if (components::sameFile(window->View().document().pathName(), path))
            return window;
    return nullptr;
}

void bringForward(MDIMain& main, frmEditor& window)
{
    if (main.mdiArea().activeSubWindow() != &window)
        main.mdiArea().setActiveSubWindow(&window);
    window.View().setFocus();
}

} // namespace

std::optional<JumpPlace> MDIMain::currentPlace() const
{
    const frmEditor* active = activeDocument();
    if (!active)
        return std::nullopt;
    JumpPlace place;
    place.document = active->View().document().pathName().toStdString();
    active->View().getCaret(place.column, place.line);
    return place;
}

void MDIMain::recordJump(const std::optional<JumpPlace>& from)
{
    // Call this after the move: a jump that ends where it began adds nothing, and neither does one
    // that began with no document active.
    if (from && currentPlace() != from)
        m_jumps.jumped(*from);
}

bool MDIMain::goToPlace(const JumpPlace& place)
{
    const QString path = QString::fromStdString(place.document);
    frmEditor* window = windowOf(*this, path);
    if (!window) {
        OpenPolicy policy;
        policy.alreadyOpen = OpenPolicy::AlreadyOpen::Silent;
        const Opened opened = openDocument(path, policy);
        if (opened.error)
            showError(*opened.error);
        window = opened.window;
        if (!window)
            return false;
    }
    bringForward(*this, *window);
    components::SourceView& view = window->View();
    const int line = std::clamp(place.line, 0, std::max(0, view.document().numLines() - 1));
    const int column = std::clamp(place.column, 0, view.document().getLineLength(line));
    view.setSel(column, line, column, line);
    return true;
}

frmEditor* MDIMain::openIncluded(const frmEditor& from, const std::string& name)
{
    const QFileInfo document(from.View().document().pathName());
    // The name is resolved against the folder of the including document; filePath() returns an
    // absolute name unchanged.
    const QString path = components::normalPath(document.dir().filePath(QString::fromStdString(name)));
    if (frmEditor* open = windowOf(*this, path)) {
        bringForward(*this, *open);
        return open;
    }
    // The same door as File Open.
    const CommandResult opened = openCounted(*this, path, false, true);
    // A result that is neither ok nor Failed ends here without a message.
    if (!opened.ok()) {
        if (opened.kind == CommandResult::Failed)
            showError(opened.error);
        return nullptr;
    }
    return activeDocument();
}

void MDIMain::jumpToEntry(frmEditor& window, const editor::OutlineEntry& entry)
{
    const std::optional<JumpPlace> from = currentPlace();
    // For an include the entry's name is the file to open and its line is not used. When the file
    // does not open, no jump is recorded.
    if (entry.kind == editor::OutlineKind::Include) {
        if (openIncluded(window, entry.name))
            recordJump(from);
        return;
    }
    bringForward(*this, window);
    window.View().gotoLine(entry.line);
    recordJump(from);
}

void MDIMain::goToDefinition()
{
    frmEditor* active = activeDocument();
    if (!active)
        return;
    components::SourceView& view = active->View();
    int column = 0;
    int line = 0;
    view.getCaret(column, line);
    const QString text = view.document().getLine(line);
    // The caret column counts UTF-16 units of the QString, while nameAt() gets a byte offset into
    // UTF-8 text. With the caret at column 2, after "é ", the offset is 3.
    const std::string name = editor::nameAt(text.toStdString(), std::size_t(text.left(column).toUtf8().size()));
    if (name.empty()) {
        setPanelText(editor::Panel::StatementHelp, QStringLiteral("No name at the caret to look up."));
        return;
    }
    std::string all;
    view.document().copyEditorText(all);
    const std::vector<editor::OutlineEntry> entries = editor::outlineOf(all);
    const editor::OutlineEntry* found = editor::definitionOf(entries, name);
    if (!found) {
        setPanelText(editor::Panel::StatementHelp,
                     QStringLiteral("No definition of %1 found.").arg(QString::fromStdString(name)));
        return;
    }
    jumpToEntry(*active, *found);
}

void MDIMain::goBack()
{
    const std::optional<JumpPlace> current = currentPlace();
    // With no document active an empty place stands in for the current one, so the history can
    // still be asked.
    if (const std::optional<JumpPlace> to = m_jumps.back(current.value_or(JumpPlace{})))
        goToPlace(*to);
}

void MDIMain::goForward()
{
    const std::optional<JumpPlace> current = currentPlace();
    if (const std::optional<JumpPlace> to = m_jumps.forward(current.value_or(JumpPlace{})))
        goToPlace(*to);
}

std::vector<Command> navigationCommands()
{
    return {
        {"ID_Outline",
         [](MDIMain& main) {
             OutlineDock& dock = main.outlineDock();
             dock.setVisible(dock.isHidden());
             return CommandResult::done();
         }},
        {"ID_GoToDefinition", onActiveView([](MDIMain& main, components::SourceView&) { main.goToDefinition(); })},
        {"ID_GoBack",
         [](MDIMain& main) {
             main.goBack();
             return CommandResult::done();
         }},
        {"ID_GoForward",
         [](MDIMain& main) {
             main.goForward();
             return CommandResult::done();
         }},
    };
}

} // namespace app
