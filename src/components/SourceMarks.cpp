/*
 * Keeps a set of marked lines as Scintilla markers, shown in a margin that is open only while
 * marks are in use. The margin's width doubles as the state: markLine sets up marker and margin
 * when it is zero, and clearLineMarks returns it to zero.
 */
#include "components/SourceView.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace components {
namespace {

constexpr int MarkMargin = 1;
constexpr int Mark = 1;
constexpr unsigned MarkMask = 1U << Mark;
constexpr int MarkMarginWidth = 14;

} // namespace

void SourceView::markLine(int line)
{
    if (line < 0 || line >= m_sci->lines())
        return;
    if (m_sci->marginWidth(MarkMargin) == 0) {
        m_sci->markerDefine(QsciScintilla::RightTriangle, Mark);
        m_sci->setMarkerBackgroundColor(QColor(0xC0, 0x20, 0x20), Mark);
        m_sci->setMarkerForegroundColor(QColor(0x60, 0x00, 0x00), Mark);
        m_sci->setMarginType(MarkMargin, QsciScintilla::SymbolMargin);
        m_sci->setMarginMarkerMask(MarkMargin, int(MarkMask));
        m_sci->setMarginWidth(MarkMargin, MarkMarginWidth);
        placeTextStart();
    }
    // Scintilla would stack a second marker on the same line.
    if (!(m_sci->markersAtLine(line) & MarkMask))
        m_sci->markerAdd(line, Mark);
}

void SourceView::clearLineMarks()
{
    m_sci->markerDeleteAll(Mark);
    m_sci->setMarginWidth(MarkMargin, 0);
    placeTextStart();
}

std::vector<int> SourceView::markedLines() const
{
    std::vector<int> lines;
    for (int line = m_sci->markerFindNext(0, MarkMask); line >= 0; line = m_sci->markerFindNext(line + 1, MarkMask))
        lines.push_back(line);
    return lines;
}

// Wraps to the top: with marks on 3 and 8, 3 gives 8 and 8 gives 3. Without marks the result is
// -1.
int SourceView::nextMarkedLine(int line) const
{
    const int below = m_sci->markerFindNext(line + 1, MarkMask);
    return below >= 0 ? below : m_sci->markerFindNext(0, MarkMask);
}

void SourceView::gotoLine(int line)
{
    line = std::clamp(line, 0, m_sci->lines() - 1);
    // Unfolds the line first if a fold hides it.
    m_sci->ensureLineVisible(line);
    m_sci->setCursorPosition(line, 0);
    m_sci->ensureCursorVisible();
    notifyCaret();
}

} // namespace components
