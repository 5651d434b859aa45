#pragma once
// SourceView: the colour-coding editor control, over QScintilla. Positions are (column, line), both
// from 0; a column counts characters of the line.
//
// The control is made of parts, each owning its state: SourceDocument (text, file, undo), SourceLexer
// (the language and the colouring feed), SourceStyles (colours, font, colour tables, printing),
// SourceEvents (the events) and SourceSearch (Find and Replace). Command codes and style flags are
// named in logic/ControlCodes.h.
// Margin styles: 0 none, 1 a fixed line-number margin, 2 a line-number margin that scrolls out of
// view with the text when the view scrolls sideways.

#include "components/SourceControl.h"
#include "components/SourceDocument.h"
#include "components/SourceSearch.h"
#include "components/SourceStyles.h"
#include "components/logic/AppError.h"
#include "components/logic/ControlCodes.h"
#include "components/logic/Language.h"
#include "components/logic/Lexer.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <vector>

class QsciCommand;
class QsciScintilla;
class QPrinter;

namespace components {

class SourceEvents;
class SourceLexer;

class SourceView : public QWidget, private SourceControl {
    Q_OBJECT
public:
    explicit SourceView(QWidget* parent = nullptr);
    ~SourceView() override;

    SourceDocument& document() { return m_document; }
    const SourceDocument& document() const { return m_document; }
    ColorTable& tokenInfo() { return m_styles.screen(); }
    ColorTable& printTokenInfo() { return m_styles.printer(); }
    QsciScintilla* editor() const { return m_sci; } // the underlying widget, for key input

    // Language of the document.
    void setLineCommentStart(const QString& start);
    void setLineCommentStart2(const QString& start); // SLCommentStart2
    void setStringDelimiter(const QString& delimiter);
    void clearKeywords();
    void addKeyword(int group, const QString& word);
    const LanguageDefinition& language() const;

    // Colours of the control as a whole.
    ColorValue foreColor() const { return m_styles.foreColor(); }
    void setForeColor(ColorValue color) { m_styles.setForeColor(color); }
    ColorValue backColor() const { return m_styles.backColor(); }
    void setBackColor(ColorValue color) { m_styles.setBackColor(color); }
    ColorValue textBackColor() const { return m_styles.textBackColor(); }
    void setTextBackColor(ColorValue color) { m_styles.setTextBackColor(color); }
    ColorValue selForeColor() const { return m_styles.selForeColor(); }
    void setSelForeColor(ColorValue color) { m_styles.setSelForeColor(color); }
    ColorValue selBackColor() const { return m_styles.selBackColor(); }
    void setSelBackColor(ColorValue color) { m_styles.setSelBackColor(color); }
    QString fontName() const { return m_styles.fontName(); }
    void setFontName(const QString& name);

    QString text() const;
    void setText(const QString& text);

    bool textSelected() const;
    int caretY() const;
    void getCaret(int& column, int& line) const { caretPosition(column, line); }
    void getSel(int& startColumn, int& startLine, int& endColumn, int& endLine) const;
    void setSel(int startColumn, int startLine, int endColumn, int endLine);
    // The caret as a line and the characters before it on the line, the form the journal keeps.
    void caretLineOffset(int& line, int& offset) const;
    void setCaretLineOffset(int line, int offset);
    // The text position of a caret event's values (they are text positions already).
    void caretTextPosition(int column, int line, int& textColumn, int& textLine) const;
    // The text position under a point of the control, in its own pixel coordinates.
    void textPositionFromPoint(int x, int y, int& column, int& line) const;
    TokenInfo tokenAt(int column, int line) const;

    // Raises ExecuteCommand; unless the handler sets the code to 0 the control carries it out.
    void executeCommand(int code);

    void redraw();  // recolours and repaints everything
    void refresh(); // repaints
    int marginStyle() const { return m_marginStyle; }
    void setMarginStyle(int style);
    // The text starts at least this many pixels from the control's left edge, whatever the margins.
    void setTextStart(int pixels);
    void cut();
    void copy();
    void paste();
    void find() { m_search.find(); }         // opens the control's Find dialog
    void findNext() { m_search.findNext(); } // repeats the last search, or opens Find when there was none
    void replace() { m_search.replace(); }   // opens the control's Replace dialog
    void selectWord();
    // Prints the whole text with the printer colour table; false when printing failed.
    bool printText(QPrinter& printer);

    // Marked lines (from 0), shown in a margin of their own that is there only while a line is
    // marked. A mark stays on its line as the text around it is edited.
    void markLine(int line);
    void clearLineMarks();
    std::vector<int> markedLines() const;
    // The first marked line below `line`, else the first from the top; -1 when none is marked.
    int nextMarkedLine(int line) const;
    // Puts the caret at the start of `line` and scrolls it into view.
    void gotoLine(int line);

    // Completion: the words the list offers, joined by `separator` and sorted by their capital-letter
    // form; the list matches the typed start of a word in any letter case and puts in the entry as the
    // list writes it. Ctrl+Space shows it for the word before the caret; with auto-completion on, so
    // does the third letter typed of a word outside comments and strings.
    void setCompletionWords(const QByteArray& words, char separator);
    void setAutoCompletion(bool on) { m_autoCompletion = on; }
    bool autoCompletion() const { return m_autoCompletion; }
    // Raises completionRequested, then shows the list for the word before the caret.
    void showCompletions();
    bool completionShown() const;
    // Folding: a fold margin, and fold levels set as the text is coloured. Off at first.
    bool folding() const;
    void setFolding(bool on);
    // Folds, or unfolds, every block of the whole text (colouring all of it first).
    void foldAll(bool fold);

    // Matching: once the caret has rested (MatchDelayMs after the last move or edit), the bracket or
    // block keyword at it is marked with its partner (MatchIndicator), or alone as unmatched
    // (UnmatchedIndicator). On at first.
    static constexpr int MatchIndicator = 8;
    static constexpr int UnmatchedIndicator = 9;
    static constexpr int MatchDelayMs = 300;
    bool matching() const { return m_matching; }
    void setMatching(bool on);
    // The rest timer's handler, public so that tests tick it; pending while the timer runs.
    bool matchPending() const { return m_matchTimer.isActive(); }
    void matchTick();

    // Keys the main window's shortcuts own: the control gives up its own bindings of them. Such a key
    // that still reaches the control (its shortcut is disabled) does the control's own job.
    void releaseKeys(const QList<QKeySequence>& keys);

    // The colour of a class as the control shows it now (for tests and the colour commands).
    QColor shownForeground(int tokenClass) const { return m_styles.shownForeground(tokenClass); }
    QColor shownBackground(int tokenClass) const { return m_styles.shownBackground(tokenClass); }
    int shownStyleAt(int column, int line) const; // the class Scintilla has styled the text with

    // Searches of the Find dialog, from the selection's end and wrapping at the end of the text.
    bool findText(const QString& what, bool matchCase) { return m_search.findText(what, matchCase); }
    // Replaces the selection when it is a match, then selects the next match.
    bool replaceNext(const QString& what, const QString& with, bool matchCase)
    {
        return m_search.replaceNext(what, with, matchCase);
    }
    int replaceAll(const QString& what, const QString& with, bool matchCase)
    {
        return m_search.replaceAll(what, with, matchCase);
    }

signals:
    void caretMove(int column, int line);
    void dblClick();
    void keyDown(int keyCode, int shift);
    void keyUp();
    void linesChanged();
    void mouseMove();
    void mouseDown(int button, int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);
    void selectionChanged();
    void executeCommandRequested(int& code); // set code to 0 when handled
    void changed();                          // after every edit of the text
    void modificationChanged(bool modified); // the text left, or came back to, its saved state
    void completionRequested();              // the list is about to show: its words may be renewed

private:
    friend class SourceDocument;
    const Lexer& lexer() const;
    void runBuiltinCommand(int code);
    void notifyCaret();

    QsciScintilla& scintilla() const override { return *m_sci; }
    QByteArray textBytes(const QString& text) const override { return encode(text); }
    void caretPosition(int& column, int& line) const override;
    void caretMayHaveMoved() override { notifyCaret(); }
    void finishBlockEdit() override { m_document.endEdit(); }
    bool loading() const override { return m_loading; }
    bool runReleasedKey(int key) override;

    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    long positionAt(int column, int line) const;
    void columnLineAt(long position, int& column, int& line) const;
    QByteArray lineBytes(int line) const; // without its line end
    int columnCount(const QByteArray& bytes) const;
    QString decode(const QByteArray& bytes) const;
    QByteArray encode(const QString& text) const;
    void updateMarginWidth();
    void placeTextStart();
    // The typed start of the word before the caret, in bytes, and whether it may open the list.
    long typedWordLength() const;
    void characterAdded(int character);
    void openCompletionList(long typedLength);
    void caretOrTextMoved();
    void clearMatch();
    void styleBlockOf(int line);
    bool markBracket(long lineStart, const QByteArray& bytes, const std::vector<char>& classes, long offset);
    bool markBlockWord(long line, const QByteArray& bytes, const std::vector<char>& classes, long offset);

    QsciScintilla* m_sci;
    SourceLexer* m_lexerAdapter;
    SourceDocument m_document;
    SourceStyles m_styles;
    SourceSearch m_search;
    SourceEvents* m_events;
    int m_marginStyle = 0;
    int m_marginFullWidth = 0;
    int m_textStart = 0;
    long m_plainMarginLeft = 0; // Scintilla's own gap between the margins and the text
    QHash<int, QsciCommand*> m_releasedCommands;
    bool m_loading = false; // the whole text is being replaced: one change report at the end
    QByteArray m_completionWords;
    char m_completionSeparator = ' ';
    bool m_autoCompletion = false;
    bool m_matching = true;
    bool m_matchShown = false;
    QTimer m_matchTimer;
};

} // namespace components
