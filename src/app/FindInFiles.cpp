/*
 * Runs a search through files from the dialog to the list of found lines, and takes the user from
 * a found line to its place in a document. The results window is made at the first search and
 * reused by later ones. The flag m_foundLinesLast is set when a search starts and cleared when
 * that window is hidden, and stepFoundLine moves on only while it is set.
 */
#include "app/MDIMain.h"

#include "app/FindResults.h"
#include "app/frmFindInFiles.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QDir>
#include <QFileInfo>

using editor::frmEditor;

namespace app {

void MDIMain::showFindInFiles()
{
    QString folder = QDir::currentPath();
    if (frmEditor* active = activeDocument()) {
        const QFileInfo file(active->View().document().pathName());
        // A document whose folder does not exist leaves the current directory as the proposal.
        if (file.absoluteDir().exists())
            folder = file.absolutePath();
    }
    frmFindInFiles dialog(prompter(), folder, dialogParent());
    if (prompter().runModal(dialog) != QDialog::Accepted)
        return;
    // The open documents are searched as their windows show them, saved or not.
    std::unordered_map<std::string, std::string> openTexts;
    for (frmEditor* window : documents()) {
        // The canonical path is empty for a file that does not exist, so a document never saved is
        // left out of the search.
        const QString path = QFileInfo(window->View().document().pathName()).canonicalFilePath();
        if (!path.isEmpty())
            openTexts.emplace(path.toStdString(), window->View().text().toStdString());
    }
    if (!m_findResults) {
        m_findResults = new FindResults([this](const QString& path, int line, int column,
                                               int length) { showFoundLine(path, line, column, length); },
                                        this);
        addDockWidget(Qt::BottomDockWidgetArea, m_findResults);
        connect(m_findResults, &QDockWidget::visibilityChanged, this, [this](bool visible) {
            // A dock also reports itself invisible when another tab covers it. Only isHidden tells
            // that it was really closed.
            if (!visible && m_findResults && m_findResults->isHidden())
                m_foundLinesLast = false;
        });
    }
    m_findResults->show();
    m_findResults->raise();
    m_foundLinesLast = true;
    m_findResults->start(dialog.query(), dialog.scope(), std::move(openTexts));
}

void MDIMain::showFoundLine(const QString& path, int line, int column, int length)
{
    // A found line is gone to as an error line is, and joins the jumps that Back retraces.
    const std::optional<JumpPlace> from = currentPlace();
    frmEditor* window = bringDocument(path);
    if (!window)
        return;
    components::SourceView& view = window->View();
    view.gotoLine(line);
    // The match's end is passed first and its start second: column 4 with length 3 gives 7, then
    // 4.
    view.setSel(column + length, line, column, line);
    // The place left was noted before bringDocument could change the active document, and is
    // recorded only once the jump has worked.
    recordJump(from);
}

bool MDIMain::stepFoundLine()
{
    return m_foundLinesLast && m_findResults && m_findResults->stepNext();
}

} // namespace app
