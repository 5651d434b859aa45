/*
 * Turns the editor control's signals and the clipboard's changes into tool states, panel texts and
 * edits. connectViewEvents wires the handlers, which reach the tools, panels, prompts and
 * workspace through the host. A caret move refreshes the selection tools, the position panel and
 * the help panel in turn. A mouse press and its release share m_lineSelectPress, so the release
 * can tell a click at the left edge from a drag.
 */
#include "editor/frmEditor.h"

#include "components/Prompter.h"
#include "components/SourceView.h"
#include "components/logic/ControlCodes.h"
#include "components/logic/KeyCodes.h"
#include "editor/DocumentHost.h"
#include "editor/frmGotoLine.h"
#include "editor/logic/BlockIndent.h"
#include "editor/logic/ClickedToken.h"
#include "editor/logic/DocumentSettings.h"
#include "editor/logic/StatementTable.h"
#include "editor/logic/StatusTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

using namespace components;

namespace editor {

namespace {

constexpr int LeftButton = 1;
constexpr int RightButton = 2;

bool clipboardHoldsText()
{
    // The clipboard may hand back no data object at all, which counts as holding no text.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

// Passing this as the receiver ends each connection with the window. The clipboard outlives a
// document window, so its signal must not reach a destroyed one.
void frmEditor::connectViewEvents()
{
    SourceView* view = m_view;
    connect(view, &SourceView::caretMove, this, &frmEditor::View_CaretMove);
    connect(view, &SourceView::dblClick, this, &frmEditor::View_DblClick);
    // The handler writes its answer through the reference, so it has to run directly inside the
    // emitting call.
    connect(view, &SourceView::executeCommandRequested, this, [this](int& code) { View_ExecuteCommand(code); });
    connect(view, &SourceView::keyDown, this, &frmEditor::View_KeyDown);
    connect(view, &SourceView::keyUp, this, &frmEditor::View_KeyUp);
    connect(view, &SourceView::linesChanged, this, &frmEditor::View_LinesChanged);
    connect(view, &SourceView::mouseMove, this, &frmEditor::View_MouseMove);
    connect(view, &SourceView::mouseDown, this, &frmEditor::View_MouseDown);
    connect(view, &SourceView::mouseUp, this, &frmEditor::View_MouseUp);
    connect(view, &SourceView::selectionChanged, this, &frmEditor::View_SelectionChange);
    connect(view, &SourceView::modificationChanged, this, &frmEditor::showUnsavedMark);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &frmEditor::Clipboard_Change);
}

void frmEditor::showSelectionState()
{
    const bool selected = m_view->textSelected();
    m_host.setToolEnabled(EditTool::Cut, selected);
    m_host.setToolEnabled(EditTool::Copy, selected);
}

void frmEditor::setCaption(const QString& caption)
{
    m_caption = caption;
    showUnsavedMark();
}

void frmEditor::showUnsavedMark()
{
    const bool unsaved = m_view->document().isModified();
    setWindowTitle(unsaved ? m_caption + QLatin1Char('*') : m_caption);
    // Until the window has a tag, and once it is unloaded, only the title changes and the host is
    // told nothing.
    if (!m_tag.isEmpty() && !m_unloaded)
        m_host.unsavedMarkChanged(m_tag, unsaved);
}

void frmEditor::View_CaretMove(int column, int line)
{
    // A compiler change reaches this window at its next caret move.
    if (holdsOtherDialect(m_host.workspace().PBPCatalogue, m_host.workspace().PBPMode)) {
        InitPBPCodes();
        LoadReservedWords();
        // The redraw comes after both reloads so that the text is painted with the new words.
        m_view->redraw();
    }
    showSelectionState();
    showCaretPosition(column, line);
    showStatementHelp(column, line);
}

void frmEditor::showCaretPosition(int column, int line)
{
    int textColumn = 0;
    int textLine = 0;
    m_view->caretTextPosition(column, line, textColumn, textLine);
    m_host.setPanelText(Panel::CaretPosition, QString::fromStdString(caretText(textColumn, textLine)));
}

// Takes the token at the caret and offers its text first to the statement table, then to the names
// of the device's header. A statement keyword the table has no help for still gets the header
// lookup.
void frmEditor::showStatementHelp(int column, int line)
{
    const TokenInfo token = m_view->tokenAt(helpTokenColumn(column), line);
    const bool statement = token.tokenClass == KeywordGroup0;
    const bool word = statement || token.tokenClass == Symbol ||
                      (token.tokenClass > KeywordGroup0 && token.tokenClass <= KeywordGroup5);
    if (!word) {
        setStatementHelp(QString());
        return;
    }
    const std::string text = m_view->document().getLine(line).mid(token.startColumn, token.length).toStdString();
    // A statement's help comes first; a register or bit name of the device's header is told next.
    if (statement)
        if (const auto help = statementHelp(m_host.workspace().PBPCatalogue, text)) {
            setStatementHelp(QString::fromStdString(*help));
            return;
        }
    if (const auto help = deviceNameHelp(m_host.workspace().deviceHeader, text)) {
        setStatementHelp(QString::fromStdString(*help));
        // Set after the call, because setStatementHelp clears the flag.
        m_helpFromHeader = true;
        return;
    }
    // A statement keyword without help keeps the line as it was; any other word clears it.
    if (!statement)
        setStatementHelp(QString());
}

void frmEditor::setStatementHelp(const QString& help)
{
    m_helpFromHeader = false;
    m_statementHelp = help;
    m_host.setPanelText(Panel::StatementHelp, help);
}

void frmEditor::View_DblClick()
{
    showSelectionState();
}

void frmEditor::View_KeyUp()
{
    showSelectionState();
}

void frmEditor::showUndoRedoState()
{
    m_host.setToolEnabled(EditTool::Redo, m_view->document().canRedo());
    m_host.setToolEnabled(EditTool::Undo, m_view->document().canUndo());
}

void frmEditor::View_LinesChanged()
{
    showUndoRedoState();
}

// Clipboard_Change runs this too, so Paste follows a changed clipboard as well as the mouse.
void frmEditor::View_MouseMove()
{
    m_host.setToolEnabled(EditTool::Paste, clipboardHoldsText());
}

// The tools follow the active document's selection and the clipboard as they change, so their
// shortcuts are never left disabled behind the user's back.
void frmEditor::View_SelectionChange()
{
    // Document windows share the host's tools, so a change in a background document must not
    // overwrite the state shown for the active one.
    if (m_isActiveDocument && !m_unloaded)
        showSelectionState();
}

void frmEditor::Clipboard_Change()
{
    if (m_isActiveDocument && !m_unloaded)
        View_MouseMove();
}

// A command handled here has its code set to 0; any other code goes back unchanged. Goto Line
// clears it only after the modal dialog has closed.
void frmEditor::View_ExecuteCommand(int& code)
{
    switch (code) {
    case CommandIndent:
        indentBlock(false);
        code = 0;
        break;
    case CommandOutdent:
        indentBlock(true);
        code = 0;
        break;
    case CommandGotoLine: {
        frmGotoLine dialog(m_view->document().numLines(), this);
        // A cancelled dialog gives no line, and the caret then stays where it was.
        m_host.prompter().runModal(dialog);
        if (const std::optional<int> line = dialog.chosenLine())
            m_view->gotoLine(*line);
        code = 0;
        break;
    }
    default:
        break;
    }
}

void frmEditor::indentBlock(bool outdent)
{
    SourceDocument& doc = m_view->document();
    const bool selected = m_view->textSelected();
    int startColumn = 0, startLine = 0, endColumn = 0, endLine = 0;
    m_view->getSel(startColumn, startLine, endColumn, endLine);
    const LineRange range = blockLines(selected, startLine, endLine, m_view->caretY(), endColumn);
    for (int line = range.first; line <= range.last; ++line) {
        if (!outdent) {
            doc.insertImpl(0, line, QStringLiteral("\t"), false);
            continue;
        }
        // Four characters are enough, since outdentWidth never returns more than 4. A width of 0
        // leaves the line untouched.
        if (const int width = outdentWidth(doc.getLine(line).left(4).toStdString()))
            doc.deleteImpl(0, line, width, line);
    }
    // The views are updated for the whole range after the last line is edited.
    doc.updateViews(128, range.first, range.last, selected ? endColumn : 0, range.last);
    // The line's length is read after the edit: a last line of 10 characters that gained a tab is
    // selected up to column 11.
    m_view->setSel(0, range.first, doc.getLineLength(range.last), range.last);
}

// Plain F4 lets the host step to a found line first, and goes to the next marked line only when
// the host declines. Shift+F2 switches between two fonts; other keys do nothing here.
void frmEditor::View_KeyDown(int keyCode, int shift)
{
    if (keyCode == KeyF4 && shift == 0) {
        if (m_host.stepFoundLine())
            return;
        // The next line the last compile reported, from the top again after the last.
        if (const int line = m_view->nextMarkedLine(m_view->caretY()); line >= 0)
            m_view->gotoLine(line);
        return;
    }
    if (keyCode != KeyF2 || shift != ShiftMask)
        return;
    // With no font stored, fontName gives Courier, so the first toggle picks Courier New.
    const QString font = settings::fontName() == "Courier" ? QStringLiteral("Courier New") : QStringLiteral("Courier");
    settings::write(settings::ViewFont, settings::FontName, font.toStdString());
    m_view->setFontName(font);
    m_view->refresh();
    m_host.prompter().message(QStringLiteral("Edit window font set to: ") + font, QStringLiteral("Toggle Font"),
                              Buttons::OK, Icon::Information);
    m_view->setFocus();
}

void frmEditor::View_MouseDown(int, int, int x, int y)
{
    // Cleared first, so that a press outside the zone does not leave the line of an earlier press
    // behind.
    m_lineSelectPress = -1;
    if (x >= LineSelectWidth)
        return;
    int column = 0;
    // The line found goes straight into m_lineSelectPress; the column is not needed.
    m_view->textPositionFromPoint(x, y, column, m_lineSelectPress);
}

void frmEditor::View_MouseUp(int button, int shift, int x, int y)
{
    int column = 0;
    int line = 0;
    m_view->textPositionFromPoint(x, y, column, line);
    // The class is that of the token under the mouse, and it is stored before the Token Color tool
    // is set from it.
    m_host.workspace().ClickedTokenClass = m_view->tokenAt(column, line).tokenClass;
    // Only a click in the zone selects the line: a drag that ends there keeps what it selected.
    const bool lineClick = x < LineSelectWidth && line == m_lineSelectPress;
    m_lineSelectPress = -1;
    if (lineClick)
        m_view->setSel(0, line, m_view->document().getLineLength(line), line);
    showSelectionState();
    m_host.setToolEnabled(EditTool::TokenColor, tokenColorApplies(m_host.workspace().ClickedTokenClass));
    // The menu opens after the tools have been refreshed for this click.
    if (button == RightButton)
        m_host.popupEditMenu();
    // Ctrl+click on a name: the click has put the caret on it.
    if (button == LeftButton && (shift & components::CtrlMask) && !lineClick && !m_view->textSelected())
        m_host.goToDefinition();
}

} // namespace editor
