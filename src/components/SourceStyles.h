#pragma once
// SourceStyles: the editor control's colours, font and colour tables, and how Scintilla shows them.

#include "components/logic/Language.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>

class QPrinter;
class QsciLexer;
class QsciScintilla;

namespace components {

class SourceStyles;

// Converts colour values to what the screen shows; system colours come from the palette.
QColor toQColor(ColorValue value);
ColorValue fromQColor(const QColor& color);

// The token under a position: its class, start column and length in columns.
struct TokenInfo {
    int tokenClass = Whitespace;
    int startColumn = 0;
    int length = 0;
};

// Per-class colours and style flags, for the screen (TokenInfo) or the printer (PrintTokenInfo).
class ColorTable {
public:
    struct ClassStyle {
        std::optional<ColorValue> fore;
        std::optional<ColorValue> back;
        int flags = 0;
    };

    // A screen table restyles its owner's text when it changes; a printer table has no owner.
    explicit ColorTable(SourceStyles* owner = nullptr) : m_owner(owner) {}

    void setForegroundColor(int tokenClass, ColorValue color, bool set = true);
    void setBackgroundColor(int tokenClass, ColorValue color, bool set = true);
    // The class's foreground colour, when one was set; the screen table reports the control's
    // ForeColor (background: TextBackColor) for a class without its own, as that is what it shows.
    std::optional<ColorValue> foregroundColor(int tokenClass) const;
    std::optional<ColorValue> backgroundColor(int tokenClass) const;
    void setStyleFlag(int tokenClass, int flags);
    int styleFlag(int tokenClass) const;
    // What was set for the class, without the control's colours filled in.
    const ClassStyle& classStyle(int tokenClass) const;

private:
    void changed(int tokenClass);

    std::array<ClassStyle, TokenClassCount> m_entries{};
    SourceStyles* m_owner;
};

class SourceStyles {
public:
    SourceStyles(QsciScintilla& sci, QsciLexer& lexer);
    SourceStyles(const SourceStyles&) = delete;
    SourceStyles& operator=(const SourceStyles&) = delete;

    ColorTable& screen() { return m_screen; }
    ColorTable& printer() { return m_printer; }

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

    void applyStyle(int tokenClass); // one class of the screen table
    void applyStyles();              // the control's colours and every class
    QColor shownForeground(int tokenClass) const;
    QColor shownBackground(int tokenClass) const;
    // Prints the whole text with the printer table, then shows the screen table again.
    bool print(QPrinter& printer, const QString& docName);

private:
    void setStyle(int style, const QColor& fore, const QColor& back, int flags);
    void applyTableStyles(const ColorTable& table, const QColor& defaultPaper);

    QsciScintilla& m_sci;
    QsciLexer& m_lexer;
    ColorTable m_screen{this};
    ColorTable m_printer;
    ColorValue m_foreColor = systemColor(8);
    ColorValue m_backColor = systemColor(5);
    ColorValue m_textBackColor = systemColor(5);
    ColorValue m_selForeColor = systemColor(14);
    ColorValue m_selBackColor = systemColor(13);
    QString m_fontName = QStringLiteral("Courier");
    QString m_fontFamily; // the installed face that shows m_fontName
    int m_fontSize = 10;
};

} // namespace components
