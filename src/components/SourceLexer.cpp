#include "components/SourceLexer.h"

#include "components/logic/BlockStructure.h"

#include <Qsci/qsciscintilla.h>

#include <QTimer>

#include <algorithm>

namespace components {

SourceLexer::SourceLexer(QObject* parent) : QsciLexerCustom(parent) {}

void SourceLexer::setLineComment1(const std::string& start)
{
    m_definition.lineComment1 = start;
    definitionChanged();
}

void SourceLexer::setLineComment2(const std::string& start)
{
    m_definition.lineComment2 = start;
    definitionChanged();
}

void SourceLexer::setStringDelimiter(const std::string& delimiter)
{
    m_definition.stringDelimiter = delimiter;
    definitionChanged();
}

void SourceLexer::clearKeywords()
{
    for (auto& group : m_definition.keywords)
        group.clear();
    definitionChanged();
}

void SourceLexer::addKeyword(int group, const std::string& word)
{
    if (group < 0 || group >= KeywordGroupCount)
        return;
    m_definition.keywords[std::size_t(group)].push_back(word);
    definitionChanged();
}

void SourceLexer::definitionChanged()
{
    m_lexerStale = true;
    // A window teaches its control hundreds of words in a row: one restyle after the last.
    if (m_recolourPending)
        return;
    m_recolourPending = true;
    QTimer::singleShot(0, this, &SourceLexer::recolour);
}

const Lexer& SourceLexer::byteLexer() const
{
    if (m_lexerStale) {
        m_lexer = Lexer(m_definition);
        m_lexerStale = false;
    }
    return m_lexer;
}

void SourceLexer::recolour()
{
    m_recolourPending = false;
    byteLexer();
    QsciScintilla* sci = editor();
    if (!sci)
        return;
    // Marks the whole text unstyled; Scintilla then restyles what it shows, as it needs it.
    sci->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, 0UL, 0L);
    sci->viewport()->update();
}

void SourceLexer::setFolding(bool on)
{
    if (m_folding == on)
        return;
    m_folding = on;
    recolour();
}

// The lines of [from, to) whole, `text` holding their bytes and m_styles their classes.
void SourceLexer::setFoldLevels(long from, long to, const char* text)
{
    using Sci = QsciScintillaBase;
    QsciScintilla* sci = editor();
    const auto send = [sci](unsigned int message, long w, long l = 0) {
        return sci->SendScintilla(message, static_cast<unsigned long>(w), l);
    };
    long line = send(Sci::SCI_LINEFROMPOSITION, from);
    FoldState state = line > 0 ? FoldState::unpack(int(send(Sci::SCI_GETLINESTATE, line - 1))) : FoldState();
    for (long start = from; start < to; ++line) {
        const long next = std::min(to, std::max(start + 1, send(Sci::SCI_POSITIONFROMLINE, line + 1)));
        const long end = next <= start ? to : next;
        const FoldStep step = foldLine(state, std::string_view(text + (start - from), std::size_t(end - start)),
                                       m_styles.data() + (start - from));
        if (state.comment == 1) {
            // Only this line tells whether the comment line before it heads a run.
            const long before = send(Sci::SCI_GETFOLDLEVEL, line - 1);
            const long wanted = step.previousCommentHeads ? (before | Sci::SC_FOLDLEVELHEADERFLAG)
                                                          : (before & ~long(Sci::SC_FOLDLEVELHEADERFLAG));
            if (wanted != before)
                send(Sci::SCI_SETFOLDLEVEL, line - 1, wanted);
        }
        const long level =
            (Sci::SC_FOLDLEVELBASE + step.line.level) | (step.line.header ? Sci::SC_FOLDLEVELHEADERFLAG : 0);
        if (send(Sci::SCI_GETFOLDLEVEL, line) != level)
            send(Sci::SCI_SETFOLDLEVEL, line, level);
        send(Sci::SCI_SETLINESTATE, line, step.after.pack());
        state = step.after;
        start = end;
    }
}

const char* SourceLexer::language() const
{
    return "SourceView";
}

QString SourceLexer::description(int style) const
{
    static const char* const names[TokenClassCount] = {
        "Whitespace", "Text",     "Symbol",  "Number",  "Operator", "Special", "Comment", "String",
        "Unused 8",   "Unused 9", "Group 0", "Group 1", "Group 2",  "Group 3", "Group 4", "Group 5",
    };
    if (style < 0 || style >= TokenClassCount)
        return {};
    return QString::fromLatin1(names[style]);
}

void SourceLexer::styleText(int start, int end)
{
    QsciScintilla* sci = editor();
    if (!sci)
        return;
    const long length = sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto lineOf = [sci](long pos) {
        return sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    };
    const auto lineStart = [sci](long line) {
        return sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    };
    long from = lineStart(lineOf(std::max(0, start)));
    long to = std::min<long>(end, length);
    if (to > from) {
        // A request may stop inside a line; the lexer needs the whole line to split words right.
        const long next = lineStart(lineOf(to - 1) + 1);
        to = next < 0 ? length : std::max(to, next);
    }
    if (to <= from)
        return;

    // The text is read where Scintilla holds it and classed straight into one style byte per text
    // byte, handed over in a single call: styling run by run costs a modification notice per token.
    const auto* text = reinterpret_cast<const char*>(
        sci->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    m_styles.resize(static_cast<std::size_t>(to - from));
    byteLexer().classify(std::string_view(text, m_styles.size()), m_styles.data());
    startStyling(static_cast<int>(from));
    sci->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<unsigned long>(m_styles.size()),
                       m_styles.data());
    if (m_folding)
        setFoldLevels(from, to, text);
}

} // namespace components
