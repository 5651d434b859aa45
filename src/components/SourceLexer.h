#pragma once
// SourceLexer: the language of an editor control and the feed of Scintilla's styling requests from
// the byte lexer built for it. Each request is widened to whole lines and styled in one pass, so a
// keystroke restyles only its line. With folding on, the same pass sets each styled line's fold level
// from the block structure, carrying what a line leaves for the next in Scintilla's line state.

#include "components/logic/Language.h"
#include "components/logic/Lexer.h"

#include <Qsci/qscilexercustom.h>

#include <string>
#include <vector>

namespace components {

class SourceLexer : public QsciLexerCustom {
public:
    explicit SourceLexer(QObject* parent);

    const char* language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;

    // The language; each change restyles the text at the next turn of the event loop.
    const LanguageDefinition& definition() const { return m_definition; }
    void setLineComment1(const std::string& start);
    void setLineComment2(const std::string& start);
    void setStringDelimiter(const std::string& delimiter);
    void clearKeywords();
    void addKeyword(int group, const std::string& word);

    const Lexer& byteLexer() const; // built from the language when it has changed
    void recolour();                // marks the whole text unstyled and repaints

    bool folding() const { return m_folding; }
    void setFolding(bool on); // restyles everything when it changes

private:
    void definitionChanged();
    void setFoldLevels(long from, long to, const char* text);

    LanguageDefinition m_definition;
    mutable Lexer m_lexer;
    mutable bool m_lexerStale = true;
    bool m_recolourPending = false;
    bool m_folding = false;
    std::vector<char> m_styles;
};

} // namespace components
