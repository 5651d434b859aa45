#pragma once
// SourceView: the colour-coding editor control, over QScintilla. Positions are (column, line), both
// from 0; a column counts characters of the line.
//
// Command codes of ExecuteCommand: 39 goto line, 43 indent the selected lines, 44 outdent them.
// Style flags of a colour table class: 1 bold, 2 italic, 4 underline (or-ed).
// Margin styles: 0 none, 1 a fixed line-number margin, 2 a line-number margin that scrolls out of
// view with the text when the view scrolls sideways.

#include "components/SourceDocument.h"
#include "components/logic/AppError.h"
#include "components/logic/Language.h"
#include "components/logic/Lexer.h"

#include <QByteArray>
#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QKeyEvent;
class QsciScintilla;
class QPrinter;

namespace components {

class SourceView;
class FindDialog;
class SourceLexer;

// Converts colour values to what the screen shows; system colours come from the palette.
QColor toQColor(ColorValue value);
ColorValue fromQColor(const QColor& color);

// Per-class colours and style flags, for the screen (TokenInfo) or the printer (PrintTokenInfo).
class ColorTable {
public:
    void setForegroundColor(int tokenClass, ColorValue color, bool set = true);
    void setBackgroundColor(int tokenClass, ColorValue color, bool set = true);
    // The class's foreground colour, when one was set; the screen table reports the control's
    // ForeColor (background: TextBackColor) for a class without its own, as that is what it shows.
    std::optional<ColorValue> foregroundColor(int tokenClass) const;
    std::optional<ColorValue> backgroundColor(int tokenClass) const;
    void setStyleFlag(int tokenClass, int flags);
    int styleFlag(int tokenClass) const;

private:
    friend class SourceView;
    struct Entry {
        std::optional<ColorValue> fore;
        std::optional<ColorValue> back;
        int flags = 0;
    };
    std::array<Entry, TokenClassCount> m_entries{};
    SourceView* m_owner = nullptr; // restyles the screen when the screen table changes
};

struct TokenInfo {
    int tokenClass = Whitespace;
    int startColumn = 0;
    int length = 0;
};

class SourceView : public QWidget {
    Q_OBJECT
public:
    explicit SourceView(QWidget* parent = nullptr);
    ~SourceView() override;

    SourceDocument& document() { return m_document; }
    const SourceDocument& document() const { return m_document; }
    ColorTable& tokenInfo() { return m_screen; }
    ColorTable& printTokenInfo() { return m_printer; }
    QsciScintilla* editor() const { return m_sci; } // the underlying widget, for key input

    // Language of the document.
    void setLineCommentStart(const QString& start);
    void setLineCommentStart2(const QString& start); // SLCommentStart2
    void setStringDelimiter(const QString& delimiter);
    void clearKeywords();
    void addKeyword(int group, const QString& word);
    const LanguageDefinition& language() const { return m_language; }

    // Colours of the control as a whole.
    ColorValue foreColor() const { return m_foreColor; }
    void setForeColor(ColorValue color);
    ColorValue backColor() const { return m_backColor; }
    void setBackColor(ColorValue color);
    ColorValue textBackColor() const { return m_textBackColor; }
    void setTextBackColor(ColorValue color);
    ColorValue selForeColor() const { return m_selForeColor; }
    void setSelForeColor(ColorValue color);
    ColorValue selBackColor() const { return m_selBackColor; }
    void setSelBackColor(ColorValue color);
    QString fontName() const { return m_fontName; }
    void setFontName(const QString& name);

    QString text() const;
    void setText(const QString& text);

    bool textSelected() const;
    int caretY() const;
    void getSel(int& startColumn, int& startLine, int& endColumn, int& endLine) const;
    void setSel(int startColumn, int startLine, int endColumn, int endLine);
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
    void cut();
    void copy();
    void paste();
    void find();     // opens the control's Find dialog
    void findNext(); // repeats the last search, or opens Find when there was none
    void replace();  // opens the control's Replace dialog
    void selectWord();
    // Prints the whole text with the printer colour table; false when printing failed.
    bool printText(QPrinter& printer);

    // Keys the main window's shortcuts own: the control gives up its own bindings of them.
    void releaseKeys(const QList<QKeySequence>& keys);

    // The colour of a class as the control shows it now (for tests and the colour commands).
    QColor shownForeground(int tokenClass) const;
    QColor shownBackground(int tokenClass) const;
    int shownStyleAt(int column, int line) const; // the class Scintilla has styled the text with

    // Searches of the Find dialog, from the selection's end and wrapping at the end of the text.
    bool findText(const QString& what, bool matchCase);
    // Replaces the selection when it is a match, then selects the next match.
    bool replaceNext(const QString& what, const QString& with, bool matchCase);
    int replaceAll(const QString& what, const QString& with, bool matchCase);

signals:
    void caretMove(int column, int line);
    void dblClick();
    void keyDown(int keyCode, int shift);
    void keyUp();
    void linesChanged();
    void mouseMove();
    void mouseUp(int button, int shift, int x, int y);
    void executeCommandRequested(int& code); // set code to 0 when handled

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ColorTable;
    friend class SourceDocument;
    friend class SourceLexer;
    void applyStyles();
    void applyStyle(int tokenClass);
    void languageChanged();
    const Lexer& lexer() const;
    void runBuiltinCommand(int code);

    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    long positionAt(int column, int line) const;
    void columnLineAt(long position, int& column, int& line) const;
    QByteArray lineBytes(int line) const; // without its line end
    int columnCount(const QByteArray& bytes) const;
    QString decode(const QByteArray& bytes) const;
    QByteArray encode(const QString& text) const;
    void setStyle(int style, const QColor& fore, const QColor& back, int flags);
    void applyTableStyles(const ColorTable& table, const QColor& defaultPaper);
    void scheduleRecolour();
    void recolour();
    void notifyCaret();
    void updateMarginWidth();
    void textModified();
    bool keyPressed(QKeyEvent* event);
    void forwardEvent(QObject* watched, QEvent* event);
    long search(const QByteArray& needle, long from, long to, bool matchCase) const;

    QsciScintilla* m_sci;
    SourceLexer* m_lexerAdapter;
    SourceDocument m_document;
    ColorTable m_screen;
    ColorTable m_printer;
    LanguageDefinition m_language;
    mutable Lexer m_lexer;
    mutable bool m_lexerStale = true;
    ColorValue m_foreColor = systemColor(8);
    ColorValue m_backColor = systemColor(5);
    ColorValue m_textBackColor = systemColor(5);
    ColorValue m_selForeColor = systemColor(14);
    ColorValue m_selBackColor = systemColor(13);
    QString m_fontName = QStringLiteral("Courier");
    int m_marginStyle = 0;
    FindDialog* m_findDialog = nullptr;
    QString m_lastFind;
    bool m_lastMatchCase = false;
    QString m_fontFamily; // the installed face that shows m_fontName
    int m_fontSize = 10;
    int m_marginFullWidth = 0;
    int m_caretColumn = -1;
    int m_caretLine = -1;
    bool m_forwarding = false;     // an event is being passed on to Scintilla before we report it
    bool m_recolourPending = false;
    bool m_loading = false;        // the whole text is being replaced: one change report at the end
};

} // namespace components
