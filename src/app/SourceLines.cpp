/*
 * Takes the user to source lines reported by a build and marks those lines in the open documents.
 * markSourceLines() keeps the list in m_reportedLines, so that a document opened later by
 * bringDocument() gets its marks too. Reported lines count from 1 and the view's from 0, hence the
 * minus one wherever a line is handed over.
 */
#include "app/MDIMain.h"

#include "app/CommandDispatch.h"
#include "app/logic/DocumentPaths.h"
#include "components/NativePath.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiArea>

using editor::frmEditor;

namespace app {
namespace {

QString pathOf(const build::SourceLine& where)
{
    return components::pathFromNative(where.file);
}

// One file under two names (a relative part, a link) is still one document.
bool sameFile(const QString& a, const QString& b)
{
    // canonicalFilePath() resolves links and relative parts but is empty for a file that does not
    // exist. If either is empty, the absolute paths are compared by the platform's rule for letter
    // case.
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return samePath(QFileInfo(a).absoluteFilePath().toStdString(), QFileInfo(b).absoluteFilePath().toStdString(),
                    nativePathCase());
}

frmEditor* documentWith(const MDIMain& main, const QString& path)
{
    for (frmEditor* window : main.documents())
        if (sameFile(window->View().document().pathName(), path))
            return window;
    return nullptr;
}

} // namespace

frmEditor* MDIMain::bringDocument(const QString& path)
{
    frmEditor* window = documentWith(*this, path);
    if (window) {
        mdiArea().setActiveSubWindow(window);
    } else {
        // A path that is not an existing file ends here without a message; a failed open below
        // does show one.
        if (!QFileInfo(path).isFile())
            return nullptr;
        const CommandResult opened = openCounted(*this, path, false);
        if (!opened.ok()) {
            if (opened.kind == CommandResult::Failed)
                showError(opened.error);
            return nullptr;
        }
        window = activeDocument();
        markReportedLines(*window);
    }
    activateWindow();
    raise();
    window->View().setFocus();
    return window;
}

bool MDIMain::showSourceLine(const build::SourceLine& where)
{
    // An error jump joins the jumps that Back retraces.
    const std::optional<JumpPlace> from = currentPlace();
    // This can change the active document, so the starting place has to be taken before it.
    frmEditor* window = bringDocument(pathOf(where));
    if (!window)
        return false;
    window->View().gotoLine(where.line - 1);
    recordJump(from);
    return true;
}

void MDIMain::markSourceLines(const std::vector<build::SourceLine>& lines)
{
    m_reportedLines = lines;
    // Old marks are cleared in every open document, including those the new list does not name; an
    // empty list therefore just removes the marks.
    for (frmEditor* window : documents()) {
        window->View().clearLineMarks();
        markReportedLines(*window);
    }
}

void MDIMain::markReportedLines(frmEditor& window) const
{
    const QString path = window.View().document().pathName();
    // Marks are only added here, so a caller that replaces the list must clear the old ones first.
    for (const build::SourceLine& where : m_reportedLines)
        if (sameFile(pathOf(where), path))
            window.View().markLine(where.line - 1);
}

} // namespace app
