/*
 * Wraps a Scintilla editor in a widget that speaks in lines and character columns, while Scintilla
 * counts UTF-8 bytes from the start of the text. positionAt and columnLineAt translate between the
 * two for the caret, selections and mouse points. With matching on, an edit or caret move clears
 * the bracket or block mark and restarts a timer, whose tick looks for the new match. A typed
 * letter may open the completion list, and a click in the fold margin folds a block once its lines
 * are styled. Changes to margin widths end in placeTextStart, which adjusts the gap before the
 * text.
 */
#include "components/SourceView.h"

#include "components/SourceAccessible.h"
#include "components/SourceEvents.h"
#include "components/SourceLexer.h"
#include "components/logic/BlockStructure.h"
#include "components/logic/CompletionList.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

namespace components {
namespace {

using Sci = QsciScintillaBase;

// Margin 0 holds the line numbers; this one has zero width while folding is off.
constexpr int FoldMargin = 2;
constexpr int FoldMarginWidth = 14;

// The editing jobs a window's Edit tools share with the control: a key given up to such a tool still
// does the job when the tool is disabled. Other bindings of a given-up key (Ctrl+L cuts the line in
// Scintilla, where the window selects it) are not the window's job and stay unbound.
bool sharedEditJob(QsciCommand::Command command)
{
    switch (command) {
    case QsciCommand::Undo:
    case QsciCommand::Redo:
    case QsciCommand::SelectionCut:
    case QsciCommand::SelectionCopy:
    case QsciCommand::Paste:
    case QsciCommand::SelectAll:
        return true;
    default:
        return false;
    }
}

} // namespace

// The styles bind to the editor and the lexer adapter by reference, so both must be built first.
// Members are built in the order the class declares them, whatever this list says.
SourceView::SourceView(QWidget* parent)
    : QWidget(parent), m_sci(new QsciScintilla(this)), m_lexerAdapter(new SourceLexer(this)), m_document(*this),
      m_styles(*m_sci, *m_lexerAdapter), m_search(*this, *this), m_events(new SourceEvents(*this, *this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sci);
    setFocusProxy(m_sci);

    // columnCount, encode and decode all rely on the editor holding UTF-8.
    m_sci->setUtf8(true);
    // Without a frame the control's pixels are the text area's: a mouse point counts from the left
    // edge of the text, where the window selects whole lines.
    m_sci->setFrameShape(QFrame::NoFrame);
    m_sci->setLexer(m_lexerAdapter);
    m_sci->setMarginWidth(1, 0);
    m_sci->setMarginWidth(2, 0);
    m_sci->setMarginType(0, QsciScintilla::NumberMargin);
    m_sci->setMarginLineNumbers(0, true);
    // Leaves the context menu to the parent widget, so the editor's own does not open.
    m_sci->setContextMenuPolicy(Qt::NoContextMenu);
    // The gap before any adjustment; placeTextStart never goes below it.
    m_plainMarginLeft = sci(Sci::SCI_GETMARGINLEFT);
    // Only the notices before an edit: QScintilla answers each insert and delete notice by counting
    // characters from the start of the text, which made typing slow far down a long file. Scintilla
    // still sends the change command for every edit; the events derive the rest from it.
    m_sci->SendScintilla(Sci::SCI_SETMODEVENTMASK,
                         static_cast<unsigned long>(Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE));
    installSourceAccessibleFactory();
    new SourceAccessNotifier(*m_sci);

    connect(m_sci, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        // Sideways scrolling changes the margin's width only in style 2, where the line numbers
        // scroll away with the text.
        if (updated & Sci::SC_UPDATE_H_SCROLL)
            updateMarginWidth();
        // Scintilla sets this flag for a plain caret move too, not just for a changed selection.
        if (updated & Sci::SC_UPDATE_SELECTION)
            caretOrTextMoved();
    });
    // Single shot, and restarted by each move, so the match is looked for once after the caret
    // comes to rest.
    m_matchTimer.setSingleShot(true);
    m_matchTimer.setInterval(MatchDelayMs);
    connect(&m_matchTimer, &QTimer::timeout, this, &SourceView::matchTick);
    for (const auto& [indicator, colour] :
         {std::pair(MatchIndicator, QColor(0, 160, 0)), std::pair(UnmatchedIndicator, QColor(220, 0, 0))}) {
        sci(Sci::SCI_INDICSETSTYLE, indicator, Sci::INDIC_STRAIGHTBOX);
        // Scintilla wants red in the low byte: QColor(0, 160, 0) becomes 0x00A000.
        sci(Sci::SCI_INDICSETFORE, indicator, long(colour.red() | (colour.green() << 8) | (colour.blue() << 16)));
        sci(Sci::SCI_INDICSETALPHA, indicator, 70);
        // Drawn beneath the text, so the translucent box does not cover the letters.
        sci(Sci::SCI_INDICSETUNDER, indicator, 1);
    }
    // The fold margin, there only while folding is on; a click on a header folds or unfolds it.
    m_sci->setMarginType(FoldMargin, QsciScintilla::SymbolMargin);
    // The mask lets only the fold markers show in this margin.
    sci(Sci::SCI_SETMARGINMASKN, FoldMargin, long(Sci::SC_MASK_FOLDERS));
    const std::pair<int, int> foldMarks[] = {
        {Sci::SC_MARKNUM_FOLDEROPEN, Sci::SC_MARK_BOXMINUS},
        {Sci::SC_MARKNUM_FOLDER, Sci::SC_MARK_BOXPLUS},
        {Sci::SC_MARKNUM_FOLDERSUB, Sci::SC_MARK_VLINE},
        {Sci::SC_MARKNUM_FOLDERTAIL, Sci::SC_MARK_LCORNER},
        {Sci::SC_MARKNUM_FOLDEREND, Sci::SC_MARK_BOXPLUSCONNECTED},
        {Sci::SC_MARKNUM_FOLDEROPENMID, Sci::SC_MARK_BOXMINUSCONNECTED},
        {Sci::SC_MARKNUM_FOLDERMIDTAIL, Sci::SC_MARK_TCORNER},
    };
    for (const auto& [number, symbol] : foldMarks) {
        sci(Sci::SCI_MARKERDEFINE, static_cast<unsigned long>(number), symbol);
        sci(Sci::SCI_MARKERSETFORE, static_cast<unsigned long>(number), 0xFFFFFF);
        sci(Sci::SCI_MARKERSETBACK, static_cast<unsigned long>(number), 0x808080);
    }
    // A block whose header is taken away opens, so no line stays hidden under nothing.
    sci(Sci::SCI_SETAUTOMATICFOLD, Sci::SC_AUTOMATICFOLD_SHOW | Sci::SC_AUTOMATICFOLD_CHANGE);
    connect(m_sci, &QsciScintilla::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
        if (margin != FoldMargin || !folding())
            return;
        // The toggle hides lines by their fold levels, so the block needs its levels down to its
        // end first.
        styleBlockOf(line);
        sci(Sci::SCI_TOGGLEFOLD, static_cast<unsigned long>(line));
    });
    // Scintilla sends the change command for every edit; the control's own signal passes it on.
    connect(m_sci, &QsciScintillaBase::SCEN_CHANGE, this, &SourceView::changed);
    // An edit can change the match without moving the caret, as deleting the character after it
    // does.
    connect(m_sci, &QsciScintillaBase::SCEN_CHANGE, this, &SourceView::caretOrTextMoved);
    connect(m_sci, &QsciScintilla::modificationChanged, this, &SourceView::modificationChanged);
    // The language ignores letter case, and so does the completion list; the list comes sorted.
    m_sci->setAutoCompletionCaseSensitivity(false);
    sci(Sci::SCI_AUTOCSETORDER, Sci::SC_ORDER_PRESORTED);
    // The list closes by itself once the typed word fits no entry.
    sci(Sci::SCI_AUTOCSETAUTOHIDE, 1);
    connect(m_sci, &QsciScintillaBase::SCN_CHARADDED, this, &SourceView::characterAdded);
    // Sends the default font through the full path: it finds the face, applies the styles and
    // measures the number margin.
    setFontName(fontName());
    // The horizontal scroll range follows the longest line shown instead of a fixed 2000 pixels.
    // Set once the styles have their faces: it makes the control measure them, and before that it
    // would measure the lexer's own default face, which is looked for and never shown.
    m_sci->SendScintilla(Sci::SCI_SETSCROLLWIDTH, 1UL);
    // Tracking widens the range but never narrows it, hence the start at one pixel.
    m_sci->SendScintilla(Sci::SCI_SETSCROLLWIDTHTRACKING, 1UL);
}

SourceView::~SourceView()
{
    // Scintilla goes first, while everything its signals reach is still alive.
    delete m_events;
    m_events = nullptr;
    // Disconnected before the delete, so signals sent during teardown no longer reach this object,
    // and the lexer is detached while both it and the editor exist.
    m_sci->disconnect(this);
    m_sci->setLexer(nullptr);
    // Deleting a child widget also takes it off its parent's list, so QWidget does not delete it a
    // second time.
    delete m_sci;
    m_sci = nullptr;
}

// The line comes first here, whereas caretPosition takes the column first.
void SourceView::caretLineOffset(int& line, int& offset) const
{
    m_sci->getCursorPosition(&line, &offset);
}

void SourceView::setCaretLineOffset(int line, int offset)
{
    m_sci->setCursorPosition(line, offset);
}

// Const covers only the pointer: const methods such as shownStyleAt can still change the editor's
// state through it.
long SourceView::sci(unsigned int message, unsigned long wParam, long lParam) const
{
    return m_sci->SendScintilla(message, wParam, lParam);
}

// Takes any column and line: the line is clamped to the text and the column to the line. With
// "héllo" starting at position 10, column 2 gives 13, as é takes two bytes, and column 9 gives the
// line's end, 16.
long SourceView::positionAt(int column, int line) const
{
    const long lines = sci(Sci::SCI_GETLINECOUNT);
    line = std::clamp(line, 0, int(lines - 1));
    const long start = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (column <= 0)
        return start;
    const long pos = sci(Sci::SCI_POSITIONRELATIVE, static_cast<unsigned long>(start), column);
    // Scintilla answers 0 when the count runs past the end of the text, which the first test
    // catches; the second catches a column that ran into a later line.
    return (pos <= start || pos > end) ? end : pos;
}

// The reverse of positionAt: counts characters, not bytes, from the start of the line.
void SourceView::columnLineAt(long position, int& column, int& line) const
{
    line = int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const long start = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    column = int(sci(Sci::SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), position));
}

QByteArray SourceView::lineBytes(int line) const
{
    if (line < 0 || line >= sci(Sci::SCI_GETLINECOUNT))
        return {};
    const long start = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    // One byte more than the text, for the NUL Scintilla writes after it; chop takes it off again.
    QByteArray bytes(end - start + 1, '\0');
    m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);
    return bytes;
}

// The editor holds UTF-8 whatever the file's encoding (the document converts at load and save),
// so a column is a character and every character typed or pasted can be held.
int SourceView::columnCount(const QByteArray& bytes) const
{
    // Counts each byte that does not continue a character. The two bytes of é, 0xC3 0xA9, count
    // once, since 0xA9 has the continuation pattern 10xxxxxx.
    return int(std::count_if(bytes.begin(), bytes.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

QString SourceView::decode(const QByteArray& bytes) const
{
    return QString::fromUtf8(bytes);
}

QByteArray SourceView::encode(const QString& text) const
{
    return text.toUtf8();
}

void SourceView::setLineCommentStart(const QString& start)
{
    m_lexerAdapter->setLineComment1(start.toStdString());
}

void SourceView::setLineCommentStart2(const QString& start)
{
    m_lexerAdapter->setLineComment2(start.toStdString());
}

void SourceView::setStringDelimiter(const QString& delimiter)
{
    m_lexerAdapter->setStringDelimiter(delimiter.toStdString());
}

void SourceView::clearKeywords()
{
    m_lexerAdapter->clearKeywords();
}

void SourceView::addKeyword(int group, const QString& word)
{
    m_lexerAdapter->addKeyword(group, word.toStdString());
}

const LanguageDefinition& SourceView::language() const
{
    return m_lexerAdapter->definition();
}

const Lexer& SourceView::lexer() const
{
    return m_lexerAdapter->byteLexer();
}

void SourceView::setFontName(const QString& name)
{
    m_styles.setFontName(name);
    // The number margin is measured in digits of the font, so a new font needs a new measurement.
    setMarginStyle(m_marginStyle);
}

void SourceView::redraw()
{
    m_lexerAdapter->recolour();
    // This also looks up system colours again, so a changed palette shows.
    m_styles.applyStyles();
    refresh();
}

void SourceView::refresh()
{
    // A scroll area paints on its viewport, so that is what must be updated. Nothing is styled
    // again here.
    m_sci->viewport()->update();
}

bool SourceView::printText(QPrinter& printer)
{
    return m_styles.print(printer, m_document.pathName());
}

void SourceView::notifyCaret()
{
    m_events->notifyCaret();
}

void SourceView::caretPosition(int& column, int& line) const
{
    columnLineAt(sci(Sci::SCI_GETCURRENTPOS), column, line);
}

QString SourceView::text() const
{
    return decode(m_document.editorText());
}

void SourceView::setText(const QString& text)
{
    m_sci->setText(text);
}

bool SourceView::textSelected() const
{
    return m_sci->hasSelectedText();
}

// Gives the caret's line, counted from 0, not a height in pixels.
int SourceView::caretY() const
{
    return int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(sci(Sci::SCI_GETCURRENTPOS))));
}

// The start comes before the end whichever way the selection was made; with nothing selected both
// are the caret.
void SourceView::getSel(int& startColumn, int& startLine, int& endColumn, int& endLine) const
{
    columnLineAt(sci(Sci::SCI_GETSELECTIONSTART), startColumn, startLine);
    columnLineAt(sci(Sci::SCI_GETSELECTIONEND), endColumn, endLine);
}

void SourceView::setSel(int startColumn, int startLine, int endColumn, int endLine)
{
    // The first position becomes the anchor and the second the caret, so a start after the end
    // puts the caret at the front of the selection.
    sci(Sci::SCI_SETSEL, static_cast<unsigned long>(positionAt(startColumn, startLine)),
        positionAt(endColumn, endLine));
    notifyCaret();
}

// Snaps a place to one the text has: column 50 on a line of five characters becomes column 5.
void SourceView::caretTextPosition(int column, int line, int& textColumn, int& textLine) const
{
    columnLineAt(positionAt(column, line), textColumn, textLine);
}

void SourceView::textPositionFromPoint(int x, int y, int& column, int& line) const
{
    const QPoint point = m_sci->viewport()->mapFrom(this, QPoint(x, y));
    // A point left of or above the viewport counts as lying on its edge.
    const long pos =
        sci(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(std::max(0, point.x())), std::max(0, point.y()));
    columnLineAt(pos, column, line);
}

// Lexes the line afresh, so the answer does not depend on how far Scintilla has styled the text.
// Past the end of the line the result is Whitespace with length 0.
TokenInfo SourceView::tokenAt(int column, int line) const
{
    const QByteArray bytes = lineBytes(line);
    std::size_t offset = 0;
    // Turns the column into a byte offset, stepping over continuation bytes: in "é = 1" column 1
    // is offset 2.
    for (int c = 0; c < column && offset < std::size_t(bytes.size()); ++c) {
        ++offset;
        while (offset < std::size_t(bytes.size()) &&
               (static_cast<unsigned char>(bytes[qsizetype(offset)]) & 0xC0) == 0x80)
            ++offset;
    }
    std::size_t runStart = 0;
    for (const TokenRun& run : lexer().lex(std::string_view(bytes.constData(), std::size_t(bytes.size())))) {
        // With runs of 3, 1 and 5 bytes, offset 4 fails 4 < 3 and 4 < 4, then passes 4 < 9, so it
        // lies in the third run, which starts at 4.
        if (offset < runStart + run.length) {
            const int startColumn = columnCount(bytes.left(qsizetype(runStart)));
            const int length = columnCount(bytes.mid(qsizetype(runStart), qsizetype(run.length)));
            return {run.tokenClass, startColumn, length};
        }
        runStart += run.length;
    }
    return {Whitespace, columnCount(bytes), 0};
}

int SourceView::shownStyleAt(int column, int line) const
{
    const long pos = positionAt(column, line);
    const long lineNo = sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    // The line may not have been styled yet, so it is coloured before its style is read. For the
    // last line, lineNo + 1 gives the end of the text.
    sci(Sci::SCI_COLOURISE,
        static_cast<unsigned long>(sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lineNo))),
        sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lineNo + 1)));
    return int(sci(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
}

void SourceView::executeCommand(int code)
{
    // Listeners hear of the command before the control acts on it; code 0 is announced and nothing
    // more.
    emit executeCommandRequested(code);
    if (code != 0)
        runBuiltinCommand(code);
}

void SourceView::runBuiltinCommand(int code)
{
    switch (code) {
    case CommandIndent:
        sci(Sci::SCI_TAB);
        break;
    case CommandOutdent:
        sci(Sci::SCI_BACKTAB);
        break;
    default:
        // Goto line has no dialog of the control's own: the window answers it.
        break;
    }
}

void SourceView::setMarginStyle(int style)
{
    // Style 0 hides the line numbers, 1 keeps them at full width and 2 lets them scroll away.
    // Other values go to the nearer end, so 5 becomes 2.
    m_marginStyle = std::clamp(style, 0, 2);
    if (m_marginStyle == 0) {
        m_marginFullWidth = 0;
    } else {
        // The editor measures five digits in the margin's font; the width is then read back in
        // pixels as the full width.
        m_sci->setMarginWidth(0, QStringLiteral("00000"));
        m_marginFullWidth = int(sci(Sci::SCI_GETMARGINWIDTHN, 0));
    }
    updateMarginWidth();
}

void SourceView::updateMarginWidth()
{
    int width = m_marginFullWidth;
    // A full width of 40 scrolled by 15 pixels leaves 25; scrolled by 60 it stops at 0.
    if (m_marginStyle == 2)
        width = std::max(0, width - int(sci(Sci::SCI_GETXOFFSET)));
    // Set only when it differs, as this runs on each sideways scroll.
    if (sci(Sci::SCI_GETMARGINWIDTHN, 0) != width)
        m_sci->setMarginWidth(0, width);
    placeTextStart();
}

void SourceView::setTextStart(int pixels)
{
    m_textStart = std::max(0, pixels);
    placeTextStart();
}

// The gap before the text makes up what the margins leave of the wanted start: a start of 60 with
// margins of 40 needs a gap of 20. With margins of 70 the difference is -10, so the plain gap is
// kept.
void SourceView::placeTextStart()
{
    long margins = 0;
    for (int margin = 0; margin < m_sci->margins(); ++margin)
        margins += sci(Sci::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(margin));
    const long left = std::max(m_plainMarginLeft, m_textStart - margins);
    if (sci(Sci::SCI_GETMARGINLEFT) != left)
        sci(Sci::SCI_SETMARGINLEFT, 0, left);
}

bool SourceView::folding() const
{
    return m_lexerAdapter->folding();
}

void SourceView::setFolding(bool on)
{
    if (on == folding())
        return;
    // Blocks are opened while the lexer still folds, so no line stays hidden once the margin that
    // could open it is gone.
    if (!on)
        sci(Sci::SCI_FOLDALL, Sci::SC_FOLDACTION_EXPAND);
    m_lexerAdapter->setFolding(on);
    m_sci->setMarginSensitivity(FoldMargin, on);
    m_sci->setMarginWidth(FoldMargin, on ? FoldMarginWidth : 0);
    placeTextStart();
}

void SourceView::foldAll(bool fold)
{
    if (!folding())
        return;
    // Lines not styled yet have no fold levels, so the rest of the text is coloured before all
    // blocks fold.
    sci(Sci::SCI_COLOURISE, static_cast<unsigned long>(sci(Sci::SCI_GETENDSTYLED)), -1);
    sci(Sci::SCI_FOLDALL, fold ? Sci::SC_FOLDACTION_CONTRACT : Sci::SC_FOLDACTION_EXPAND);
}

// Scintilla colours what it shows; a block reaching below that is coloured, and so levelled, to its
// end before it folds, a thousand lines at a time.
void SourceView::styleBlockOf(int line)
{
    const long lines = sci(Sci::SCI_GETLINECOUNT);
    for (;;) {
        const long styled = sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(sci(Sci::SCI_GETENDSTYLED)));
        const long last = sci(Sci::SCI_GETLASTCHILD, static_cast<unsigned long>(line), -1);
        if (styled >= lines - 1 || last + 1 < styled)
            return;
        sci(Sci::SCI_COLOURISE, static_cast<unsigned long>(sci(Sci::SCI_GETENDSTYLED)),
            sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(std::min(lines - 1, styled + 1000))));
    }
}

void SourceView::setMatching(bool on)
{
    // Switching on marks nothing by itself; the first mark follows the next caret move or edit.
    m_matching = on;
    if (!on) {
        m_matchTimer.stop();
        clearMatch();
    }
}

void SourceView::caretOrTextMoved()
{
    if (!m_matching)
        return;
    // The old mark goes at once, not after the delay. Starting a running timer begins its wait
    // again.
    clearMatch();
    m_matchTimer.start();
}

void SourceView::clearMatch()
{
    if (!m_matchShown)
        return;
    m_matchShown = false;
    const long length = sci(Sci::SCI_GETLENGTH);
    // Either indicator may have been used, and edits may have shifted the mark, so both are
    // cleared over the whole text.
    for (int indicator : {MatchIndicator, UnmatchedIndicator}) {
        sci(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
        sci(Sci::SCI_INDICATORCLEARRANGE, 0, length);
    }
}

void SourceView::matchTick()
{
    m_matchTimer.stop();
    clearMatch();
    if (!m_matching)
        return;
    const long pos = sci(Sci::SCI_GETCURRENTPOS);
    const long line = sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const long start = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const QByteArray bytes = lineBytes(int(line));
    // One class per byte, not per character, so the caret's byte offset indexes the text and its
    // classes alike.
    std::vector<char> classes(std::size_t(bytes.size()));
    lexer().classify(std::string_view(bytes.constData(), classes.size()), classes.data());
    const long offset = pos - start;
    // The bracket after the caret, else the one before it; else the block keyword the caret is in.
    if (markBracket(start, bytes, classes, offset) || markBracket(start, bytes, classes, offset - 1))
        return;
    markBlockWord(line, bytes, classes, offset);
}

// Looks for the partner within this line only. In "f(a)" with offset 1 the partner is 3, and both
// brackets are boxed as a match.
bool SourceView::markBracket(long lineStart, const QByteArray& bytes, const std::vector<char>& classes, long offset)
{
    // The offset is -1 when the caret is at the line's start and the bracket before it is tried,
    // and one past the last byte when it is at the end.
    if (offset < 0 || offset >= bytes.size())
        return false;
    const int partner =
        bracketPartner(std::string_view(bytes.constData(), classes.size()), classes.data(), std::size_t(offset));
    // -2 means there is nothing to mark, so the caller can try elsewhere. Other negative results
    // mark the bracket alone as unmatched; 0 is a real partner at the line's start.
    if (partner == -2)
        return false;
    const int indicator = partner >= 0 ? MatchIndicator : UnmatchedIndicator;
    sci(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
    sci(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(lineStart + offset), 1);
    if (partner >= 0)
        sci(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(lineStart + partner), 1);
    m_matchShown = true;
    return true;
}

// Returns false only when the caret touches no opening or closing word. Otherwise something is
// marked: the pair, or the word alone when its partner is not found.
bool SourceView::markBlockWord(long line, const QByteArray& bytes, const std::vector<char>& classes, long offset)
{
    const std::vector<BlockWord> words =
        blockWords(std::string_view(bytes.constData(), classes.size()), classes.data());
    const auto at = std::find_if(words.begin(), words.end(), [offset](const BlockWord& w) {
        // Both edges count: a word at column 4 with length 3 is found from offset 4 to 7.
        return w.role != BlockRole::Middle && long(w.column) <= offset && offset <= long(w.column + w.length);
    });
    if (at == words.end())
        return false;
    const BlockWord word = *at;
    // An opening word searches down the text, a closing word up.
    const bool forward = word.role == BlockRole::Open;
    const long lines = sci(Sci::SCI_GETLINECOUNT);
    const auto mark = [this](int indicator, long position, std::size_t length) {
        sci(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
        sci(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(position), long(length));
        m_matchShown = true;
    };
    const long wordStart = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) + long(word.column);
    // Walks the lines away from the word, counting the blocks of its kind opened and closed on the way.
    int depth = 0;
    std::vector<char> lineClasses;
    for (long n = line; n >= 0 && n < lines; n += forward ? 1 : -1) {
        std::vector<BlockWord> found;
        if (n == line) {
            found = words;
        } else {
            const long from = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(n));
            const long to = sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(n));
            // This points into Scintilla's own buffer, which spares a copy per line but holds only
            // until the text changes, so it is used up within this round.
            const auto* text = reinterpret_cast<const char*>(
                sci(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
            lineClasses.resize(std::size_t(to - from));
            const std::string_view view(text, lineClasses.size());
            lexer().classify(view, lineClasses.data());
            found = blockWords(view, lineClasses.data());
        }
        // Going up, the words of a line must be met from right to left.
        if (!forward)
            std::reverse(found.begin(), found.end());
        for (const BlockWord& w : found) {
            // On the first line, words on the far side of the starting word are skipped. The word
            // itself is not, and it brings the depth to 1.
            if (n == line && (forward ? w.column < word.column : w.column > word.column))
                continue;
            // Blocks of another kind do not count, so an unclosed one in between does not upset
            // the depth.
            if (w.kind != word.kind || w.role == BlockRole::Middle)
                continue;
            // Words facing the same way as the starting one add 1, the others take 1 away. Going
            // down through open, open, close, close gives 1, 2, 1, 0, so the last one is the
            // partner.
            depth += (w.role == BlockRole::Open) == forward ? 1 : -1;
            if (depth == 0) {
                mark(MatchIndicator, wordStart, word.length);
                mark(MatchIndicator, sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(n)) + long(w.column),
                     w.length);
                return true;
            }
        }
    }
    // The walk reached the top or bottom of the text with a block still open.
    mark(UnmatchedIndicator, wordStart, word.length);
    return true;
}

void SourceView::cut()
{
    m_sci->cut();
}

void SourceView::copy()
{
    m_sci->copy();
}

void SourceView::paste()
{
    m_sci->paste();
}

// With no word at the caret, both ends fall on the caret and the selection is empty.
void SourceView::selectWord()
{
    const long pos = sci(Sci::SCI_GETCURRENTPOS);
    const long start = sci(Sci::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(pos), 1);
    const long end = sci(Sci::SCI_WORDENDPOSITION, static_cast<unsigned long>(pos), 1);
    sci(Sci::SCI_SETSEL, static_cast<unsigned long>(start), end);
    notifyCaret();
}

void SourceView::setCompletionWords(const QByteArray& words, char separator)
{
    // The words must come sorted without regard to case, since Scintilla is told not to sort them,
    // and joined by this same separator.
    m_completionWords = words;
    m_completionSeparator = separator;
    // Made unsigned first, so a separator above 127 does not turn into a huge number.
    sci(Sci::SCI_AUTOCSETSEPARATOR, static_cast<unsigned char>(separator));
}

bool SourceView::completionShown() const
{
    return sci(Sci::SCI_AUTOCACTIVE) != 0;
}

// Counts bytes, as Scintilla's list call expects, and only the part of the word before the caret.
long SourceView::typedWordLength() const
{
    const long pos = sci(Sci::SCI_GETCURRENTPOS);
    return pos - sci(Sci::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(pos), 1);
}

void SourceView::showCompletions()
{
    // Sent first, so a directly connected listener can supply fresh words before the list is
    // built.
    emit completionRequested();
    openCompletionList(typedWordLength());
}

void SourceView::openCompletionList(long typedLength)
{
    const long pos = sci(Sci::SCI_GETCURRENTPOS);
    // The extra byte is for the closing NUL, as in lineBytes.
    QByteArray typed(int(typedLength) + 1, '\0');
    m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, pos - typedLength, pos, typed.data());
    typed.chop(1);
    // The list holds only what fits the typed start; once shown, it follows the typing itself.
    const std::string shown =
        completionsStartingWith(std::string_view(m_completionWords.constData(), std::size_t(m_completionWords.size())),
                                m_completionSeparator, std::string_view(typed.constData(), std::size_t(typed.size())));
    if (shown.empty())
        return;
    // The length tells Scintilla how much of the word is already there, so a choice completes it
    // instead of being added after it.
    m_sci->SendScintilla(Sci::SCI_AUTOCSHOW, static_cast<unsigned long>(typedLength), shown.c_str());
}

void SourceView::characterAdded(int character)
{
    // Only the third letter of a word opens the list: each key costs a look at the word before the
    // caret, and the list, once open, follows the typing itself.
    if (!m_autoCompletion || character > 0x7F || completionShown())
        return;
    // The cast loses nothing, as characters above 0x7F have already been turned away.
    const char c = char(character);
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
        return;
    // Exactly three, not three or more: a list the user has dismissed does not return with the
    // fourth letter.
    if (typedWordLength() != 3)
        return;
    const long pos = sci(Sci::SCI_GETCURRENTPOS);
    const auto start = static_cast<unsigned long>(pos - 3);
    // Something that starts with a digit, like 12a, gets no list.
    if (std::isdigit(static_cast<unsigned char>(sci(Sci::SCI_GETCHARAT, start))))
        return;
    int column = 0;
    int line = 0;
    // Looks at the character just typed. The caret is already past it, and at the end of a line
    // that place would read as Whitespace.
    columnLineAt(pos - 1, column, line);
    const int tokenClass = tokenAt(column, line).tokenClass;
    if (tokenClass == Comment || tokenClass == String)
        return;
    openCompletionList(3);
}

void SourceView::releaseKeys(const QList<QKeySequence>& keys)
{
    for (const QKeySequence& sequence : keys) {
        if (sequence.isEmpty())
            continue;
        // Only the first key of a sequence counts: for Ctrl+K, Ctrl+C that is Ctrl+K.
        const int key = sequence[0].toCombined();
        for (QsciCommand* command : m_sci->standardCommands()->commands()) {
            // Worked out before the bindings are cleared, because afterwards neither would match
            // the key.
            const bool released = command->key() == key || command->alternateKey() == key;
            if (command->key() == key)
                command->setKey(0);
            if (command->alternateKey() == key)
                command->setAlternateKey(0);
            // The command belongs to the editor's command set, so the stored pointer is good only
            // while the editor lives.
            if (released && sharedEditJob(command->command()))
                m_releasedCommands.insert(key, command);
        }
    }
}

// Runs the command directly, so it works although the key is no longer bound. False means the key
// has no stored job, and the caller may use it otherwise.
bool SourceView::runReleasedKey(int key)
{
    QsciCommand* command = m_releasedCommands.value(key, nullptr);
    if (!command)
        return false;
    command->execute();
    return true;
}

} // namespace components
