/*
 * Finds and replaces text through Scintilla's search target, working on needles encoded as the
 * editor's bytes. A successful search leaves the target on the match, and the replacing methods
 * rely on that to change exactly those bytes. The last text and case choice are remembered for
 * findNext and for filling in the dialog.
 */
#include "components/SourceSearch.h"

#include "components/FindDialog.h"
#include "components/SourceControl.h"
#include "components/SourceView.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace components {
namespace {

using Sci = QsciScintillaBase;

} // namespace

SourceSearch::SourceSearch(SourceView& view, SourceControl& control) : m_view(view), m_control(control) {}

void SourceSearch::present(bool replace)
{
    if (!m_dialog)
        m_dialog = new FindDialog(m_view);
    m_dialog->present(replace, m_lastFind, m_lastMatchCase);
}

void SourceSearch::find()
{
    present(false);
}

void SourceSearch::replace()
{
    present(true);
}

void SourceSearch::findNext()
{
    if (m_lastFind.isEmpty())
        find();
    else
        findText(m_lastFind, m_lastMatchCase);
}

// Returns the byte position of the first match within [from, to), or a negative value. The flags
// are set on each call because Scintilla keeps them between searches.
long SourceSearch::search(const QByteArray& needle, long from, long to, bool matchCase) const
{
    const QsciScintilla& sci = m_control.scintilla();
    sci.SendScintilla(Sci::SCI_SETSEARCHFLAGS, matchCase ? Sci::SCFIND_MATCHCASE : 0);
    sci.SendScintilla(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
    sci.SendScintilla(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(to));
    return sci.SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<uintptr_t>(needle.size()), needle.constData());
}

bool SourceSearch::findText(const QString& what, bool matchCase)
{
    if (what.isEmpty())
        return false;
    // Stored before searching, so findNext repeats even a text that was not found.
    m_lastFind = what;
    m_lastMatchCase = matchCase;
    QsciScintilla& sci = m_control.scintilla();
    const QByteArray needle = m_control.textBytes(what);
    const long length = sci.SendScintilla(Sci::SCI_GETLENGTH);
    // Starting after the selection makes repeated calls move on from the match they selected last.
    const long from = sci.SendScintilla(Sci::SCI_GETSELECTIONEND);
    long found = search(needle, from, length, matchCase);
    if (found < 0)
        found = search(needle, 0, std::min<long>(length, from + needle.size() - 1), matchCase);
    if (found < 0)
        return false;
    sci.SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(found), found + needle.size());
    sci.SendScintilla(Sci::SCI_SCROLLCARET);
    m_control.caretMayHaveMoved();
    return true;
}

// Replaces the selection only if it is itself a match, then selects the next one. The result tells
// whether a next match was found, not whether anything was replaced.
bool SourceSearch::replaceNext(const QString& what, const QString& with, bool matchCase)
{
    if (what.isEmpty())
        return false;
    QsciScintilla& sci = m_control.scintilla();
    const QByteArray needle = m_control.textBytes(what);
    const long start = sci.SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long end = sci.SendScintilla(Sci::SCI_GETSELECTIONEND);
    if (end - start == needle.size() && search(needle, start, end, matchCase) == start) {
        const QByteArray replacement = m_control.textBytes(with);
        sci.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(replacement.size()), replacement.constData());
        // Puts an empty selection behind the new text, so findText goes on from there and not
        // inside the replacement.
        sci.SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(start + replacement.size()),
                          start + replacement.size());
    }
    return findText(what, matchCase);
}

int SourceSearch::replaceAll(const QString& what, const QString& with, bool matchCase)
{
    if (what.isEmpty())
        return 0;
    m_lastFind = what;
    m_lastMatchCase = matchCase;
    QsciScintilla& sci = m_control.scintilla();
    const QByteArray needle = m_control.textBytes(what);
    const QByteArray replacement = m_control.textBytes(with);
    int count = 0;
    long from = 0;
    // Groups all replacements into one undo step.
    sci.beginUndoAction();
    // The length is read anew each time, as every replacement may change it.
    while (search(needle, from, sci.SendScintilla(Sci::SCI_GETLENGTH), matchCase) >= 0) {
        sci.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(replacement.size()), replacement.constData());
        // Going on behind the inserted text keeps it from being searched: replacing "a" with "aa"
        // ends after one pass.
        from = sci.SendScintilla(Sci::SCI_GETTARGETEND);
        ++count;
    }
    sci.endUndoAction();
    return count;
}

} // namespace components
