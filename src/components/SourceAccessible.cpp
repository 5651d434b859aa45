/*
 * Answers assistive tools' questions about the editor's text and sends them its edits and caret
 * moves. Tools count in UTF-16 code units while Scintilla counts in UTF-8 bytes, so values pass
 * through offsetOf on the way out and positionOf on the way in. The notifier works from notices
 * that come before an edit: a removal is told at once, while an insertion is remembered and told
 * by flushInsert when its text can be read. Pending insertions go out before later edits and caret
 * moves, so tools hear events in order.
 */
#include "components/SourceAccessible.h"

#include "components/SourceView.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QTimer>

#include <algorithm>

namespace components {
namespace {

using Sci = QsciScintillaBase;

long send(const Sci& sci, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return sci.SendScintilla(message, wParam, lParam);
}

// The index is kept up to date by Scintilla from then on; a change of code page may drop it.
void ensureIndex(const Sci& sci)
{
    // Both conversions call this first, since the line index messages need the UTF-16 index to
    // exist.
    if (!(send(sci, Sci::SCI_GETLINECHARACTERINDEX) & Sci::SC_LINECHARACTERINDEX_UTF16))
        send(sci, Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
}

// Byte position to offset in UTF-16 code units; the control always holds UTF-8.
int offsetOf(const Sci& sci, long position)
{
    ensureIndex(sci);
    const long line = send(sci, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long lineStart = send(sci, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return int(
        send(sci, Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), Sci::SC_LINECHARACTERINDEX_UTF16) +
        send(sci, Sci::SCI_COUNTCODEUNITS, static_cast<unsigned long>(lineStart), position));
}

int offsetCount(const Sci& sci)
{
    return offsetOf(sci, send(sci, Sci::SCI_GETLENGTH));
}

// The reverse of offsetOf, clamped to the text: a negative offset gives 0 and one past the end
// gives the length.
long positionOf(const Sci& sci, int offset)
{
    const long length = send(sci, Sci::SCI_GETLENGTH);
    if (offset < 0)
        return 0;
    ensureIndex(sci);
    const long line =
        send(sci, Sci::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset), Sci::SC_LINECHARACTERINDEX_UTF16);
    const long lineStart = send(sci, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long rest = offset - send(sci, Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                    Sci::SC_LINECHARACTERINDEX_UTF16);
    // A line start must return here; the test below would take an unmoved position for one past
    // the end.
    if (rest <= 0)
        return lineStart;
    // Scintilla answers 0 when the count runs out of the document, which is never greater than
    // lineStart.
    const long position = send(sci, Sci::SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart), rest);
    return position > lineStart ? position : length; // past the end: the end
}

QString textBetween(const Sci& sci, long start, long end)
{
    if (end <= start)
        return {};
    // One byte more than the range, because Scintilla writes a NUL after the text; it is cut off
    // again before decoding.
    QByteArray bytes(end - start + 1, '\0');
    sci.SendScintilla(Sci::SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);
    return QString::fromUtf8(bytes);
}

QAccessibleInterface* factory(const QString&, QObject* object)
{
    auto* sci = qobject_cast<Sci*>(object);
    // Other Scintilla widgets get null, which leaves them to the factories installed earlier.
    if (sci && qobject_cast<SourceView*>(sci->parent()))
        return new SourceAccessible(sci);
    return nullptr;
}

} // namespace

void installSourceAccessibleFactory()
{
    // The static's initialiser runs once, so this may be called for each editor made.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

SourceAccessible::SourceAccessible(QsciScintillaBase* sci) : QAccessibleWidget(sci, QAccessible::EditableText) {}

QsciScintillaBase& SourceAccessible::sci() const
{
    return *static_cast<QsciScintillaBase*>(widget());
}

void* SourceAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Qt reaches the text functions only through this cast; without it the widget would seem to
    // have no text.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void SourceAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    *startOffset = offsetOf(sci(), send(sci(), Sci::SCI_GETSELECTIONSTART));
    *endOffset = offsetOf(sci(), send(sci(), Sci::SCI_GETSELECTIONEND));
}

// An empty selection is a bare caret and counts as none, so the answer is 0 or 1.
int SourceAccessible::selectionCount() const
{
    return send(sci(), Sci::SCI_GETSELECTIONEND) > send(sci(), Sci::SCI_GETSELECTIONSTART) ? 1 : 0;
}

void SourceAccessible::addSelection(int startOffset, int endOffset)
{
    // Only one selection is offered, so adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void SourceAccessible::removeSelection(int selectionIndex)
{
    // Drops the selection but leaves the caret where it is, without scrolling.
    if (selectionIndex == 0)
        send(sci(), Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(send(sci(), Sci::SCI_GETCURRENTPOS)));
}

void SourceAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The start becomes the anchor and the end the caret, so a start greater than the end selects
    // backwards.
    if (selectionIndex == 0)
        send(sci(), Sci::SCI_SETSEL, static_cast<unsigned long>(positionOf(sci(), startOffset)),
             positionOf(sci(), endOffset));
}

int SourceAccessible::cursorPosition() const
{
    return offsetOf(sci(), send(sci(), Sci::SCI_GETCURRENTPOS));
}

void SourceAccessible::setCursorPosition(int position)
{
    send(sci(), Sci::SCI_GOTOPOS, static_cast<unsigned long>(positionOf(sci(), position)));
}

QString SourceAccessible::text(int startOffset, int endOffset) const
{
    return textBetween(sci(), positionOf(sci(), startOffset), positionOf(sci(), endOffset));
}

int SourceAccessible::characterCount() const
{
    return offsetCount(sci());
}

QRect SourceAccessible::characterRect(int offset) const
{
    const long position = positionOf(sci(), offset);
    const int x = int(send(sci(), Sci::SCI_POINTXFROMPOSITION, 0, position));
    const int y = int(send(sci(), Sci::SCI_POINTYFROMPOSITION, 0, position));
    const long next = send(sci(), Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(position));
    const int nextX = int(send(sci(), Sci::SCI_POINTXFROMPOSITION, 0, next));
    const int height = int(
        send(sci(), Sci::SCI_TEXTHEIGHT, static_cast<unsigned long>(send(sci(), Sci::SCI_LINEFROMPOSITION, position))));
    // The character after a line end lies at the left of the next line, which makes the difference
    // zero or negative; the width is then 1.
    QRect rect(x, y, std::max(1, nextX - x), height);
    // Scintilla's points are relative to the viewport, while accessibility expects screen
    // coordinates.
    rect.moveTo(sci().viewport()->mapToGlobal(rect.topLeft()));
    return rect;
}

int SourceAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = sci().viewport()->mapFromGlobal(point);
    // The CLOSE form gives -1 when no character is near the point, where the plain one would pick
    // the nearest.
    const long position =
        send(sci(), Sci::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(local.x()), local.y());
    return position < 0 ? -1 : offsetOf(sci(), position);
}

void SourceAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The second argument is the one Scintilla favours when the range does not fit, so the start
    // stays in view.
    send(sci(), Sci::SCI_SCROLLRANGE, static_cast<unsigned long>(positionOf(sci(), endIndex)),
         positionOf(sci(), startIndex));
}

QString SourceAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

// As a child of the widget it lives no longer than the widget it refers to.
SourceAccessNotifier::SourceAccessNotifier(QsciScintillaBase& sci) : QObject(&sci), m_sci(sci)
{
    connect(&sci, &Sci::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length) { modified(position, type, length); });
    connect(&sci, &Sci::SCN_UPDATEUI, this, &SourceAccessNotifier::updated);
}

void SourceAccessNotifier::modified(int position, int type, int length)
{
    // This notice comes before its edit, so an earlier insertion still lies where it was recorded;
    // after the edit it may have moved.
    flushInsert();
    if (!QAccessible::isActive())
        return;
    if (type & Sci::SC_MOD_BEFOREDELETE) {
        // Still there to be read; its offset is the same before and after.
        QAccessibleTextRemoveEvent event(&m_sci, offsetOf(m_sci, position),
                                         textBetween(m_sci, position, position + length));
        QAccessible::updateAccessibility(&event);
    } else if (type & Sci::SC_MOD_BEFOREINSERT) {
        // The text is told once it is in: at the next notice or the next turn of the event loop.
        m_insertPosition = position;
        m_insertLength = length;
        // Taken now and still right later, since the insertion changes nothing in front of it.
        m_insertOffset = offsetOf(m_sci, position);
        // Covers an insertion that no other notice follows; if one has flushed it by then, the
        // call finds nothing to do.
        QTimer::singleShot(0, this, &SourceAccessNotifier::flushInsert);
    }
}

void SourceAccessNotifier::flushInsert()
{
    if (m_insertPosition < 0)
        return;
    const long position = m_insertPosition;
    // Cleared before the event goes out, so a call back into the notifier cannot tell the same
    // text twice.
    m_insertPosition = -1;
    QAccessibleTextInsertEvent event(&m_sci, m_insertOffset, textBetween(m_sci, position, position + m_insertLength));
    QAccessible::updateAccessibility(&event);
}

void SourceAccessNotifier::updated()
{
    flushInsert();
    if (!QAccessible::isActive())
        return;
    const int offset = offsetOf(m_sci, send(m_sci, Sci::SCI_GETCURRENTPOS));
    // The update notice also comes for changes that leave the caret alone. The stored offset
    // starts at -1, so the first caret position is always sent.
    if (offset == m_cursorOffset)
        return;
    m_cursorOffset = offset;
    QAccessibleTextCursorEvent event(&m_sci, offset);
    QAccessible::updateAccessibility(&event);
}

} // namespace components
