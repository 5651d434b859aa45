#pragma once
// SourceLexer: feeds Scintilla's styling requests from the control's byte lexer. Each request is
// widened to whole lines and styled in one pass, so a keystroke restyles only its line.

#include "components/logic/Lexer.h"

#include <Qsci/qscilexercustom.h>

#include <string>
#include <vector>

namespace components {

class SourceView;

class SourceLexer : public QsciLexerCustom {
public:
    explicit SourceLexer(SourceView& view);

    const char* language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;

private:
    SourceView& m_view;
    std::string m_buffer;
    std::vector<TokenRun> m_runs;
    std::vector<char> m_styles;
};

} // namespace components
