/*
 * Runs Find and Replace on Scintilla's search target, a range of byte positions. search() leaves
 * the target on the match, and both replace methods overwrite it there, so nothing may move the
 * target between the two calls. findText() also records the text and letter case, which findNext()
 * repeats and the dialog is opened with.
 */
#include "components/FindDialog.h"
#include "components/SourceView.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace components {
namespace {

using Sci = QsciScintillaBase;

} // namespace

void SourceView::find()
{
    if (!m_findDialog)
        m_findDialog = new FindDialog(*this);
    m_findDialog->present(false, m_lastFind, m_lastMatchCase);
}

void SourceView::replace()
{
    if (!m_findDialog)
        m_findDialog = new FindDialog(*this);
    m_findDialog->present(true, m_lastFind, m_lastMatchCase);
}

void SourceView::findNext()
{
    if (m_lastFind.isEmpty())
        find();
    else
        findText(m_lastFind, m_lastMatchCase);
}

// Returns the start of the first match within from..to, or a negative value when there is none.
// The positions count bytes of the encoded text, not characters.
long SourceView::search(const QByteArray& needle, long from, long to, bool matchCase) const
{
    sci(Sci::SCI_SETSEARCHFLAGS, matchCase ? Sci::SCFIND_MATCHCASE : 0);
    sci(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
    sci(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(to));
    return m_sci->SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<uintptr_t>(needle.size()), needle.constData());
}

bool SourceView::findText(const QString& what, bool matchCase)
{
    if (what.isEmpty())
        return false;
    m_lastFind = what;
    m_lastMatchCase = matchCase;
    const QByteArray needle = encode(what);
    const long length = sci(Sci::SCI_GETLENGTH);
    // Starting at the selection's end makes a repeated search step past the match it selected
    // last.
    const long from = sci(Sci::SCI_GETSELECTIONEND);
    long found = search(needle, from, length, matchCase);
    // The wrapped search reaches just far enough for a match that straddles the starting point:
    // with 3 bytes and from 10 it ends at 12, so the last start tried is 9.
    if (found < 0)
        found = search(needle, 0, std::min<long>(length, from + needle.size() - 1), matchCase);
    if (found < 0)
        return false;
    sci(Sci::SCI_SETSEL, static_cast<unsigned long>(found), found + needle.size());
    sci(Sci::SCI_SCROLLCARET);
    notifyCaret();
    return true;
}

bool SourceView::replaceNext(const QString& what, const QString& with, bool matchCase)
{
    if (what.isEmpty())
        return false;
    const QByteArray needle = encode(what);
    const long start = sci(Sci::SCI_GETSELECTIONSTART);
    const long end = sci(Sci::SCI_GETSELECTIONEND);
    // This search also sets the target to the selection, which is what the replacement then
    // overwrites.
    if (end - start == needle.size() && search(needle, start, end, matchCase) == start) {
        const QByteArray replacement = encode(with);
        m_sci->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(replacement.size()), replacement.constData());
        // Collapsing the selection behind the new text keeps the next search out of it.
        sci(Sci::SCI_SETSEL, static_cast<unsigned long>(start + replacement.size()), start + replacement.size());
    }
    return findText(what, matchCase);
}

int SourceView::replaceAll(const QString& what, const QString& with, bool matchCase)
{
    if (what.isEmpty())
        return 0;
    m_lastFind = what;
    m_lastMatchCase = matchCase;
    const QByteArray needle = encode(what);
    const QByteArray replacement = encode(with);
    int count = 0;
    long from = 0;
    m_sci->beginUndoAction();
    // The length is read anew each round because a replacement changes it. Going on from the
    // target's end skips the inserted text, so replacing "a" with "aa" comes to an end.
    while (search(needle, from, sci(Sci::SCI_GETLENGTH), matchCase) >= 0) {
        m_sci->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(replacement.size()), replacement.constData());
        from = sci(Sci::SCI_GETTARGETEND);
        ++count;
    }
    m_sci->endUndoAction();
    return count;
}

} // namespace components
