/*
 * Turns the control's colours, font and colour tables into Scintilla styles, one for each token
 * class plus the default style. A table entry holds an optional text colour, an optional
 * background and style flags; what it leaves unset falls back to a colour of the whole control.
 * Changes go through setStyle() to the lexer adapter, and the shown colours are read back from
 * Scintilla itself. Printing borrows the same styles for the printer table and then puts the
 * screen's back.
 */
#include "components/SourceLexer.h"
#include "components/SourceView.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFontInfo>
#include <QPalette>

namespace components {
namespace {

using Sci = QsciScintillaBase;

// Maps a Windows system colour index to the nearest palette role. Several indexes share a role
// because the palette has fewer of them; 25 and anything above 30 end up as the window colour.
QPalette::ColorRole systemColorRole(int index)
{
    switch (index) {
    case 0: return QPalette::Button;           // scroll bar
    case 1: return QPalette::Window;           // desktop
    case 2:                                    // active caption
    case 13:                                   // highlight
    case 26:                                   // hot-track
    case 27:                                   // active caption gradient
    case 29: return QPalette::Highlight;       // menu highlight
    case 3:                                    // inactive caption
    case 28: return QPalette::Mid;             // inactive caption gradient
    case 4:                                    // menu
    case 10:                                   // active border
    case 11:                                   // inactive border
    case 30: return QPalette::Window;          // menu bar
    case 5: return QPalette::Base;             // window
    case 6:                                    // window frame
    case 21: return QPalette::Shadow;          // 3-D dark shadow
    case 7: return QPalette::WindowText;       // menu text
    case 8: return QPalette::Text;             // window text
    case 9:                                    // caption text
    case 14: return QPalette::HighlightedText; // highlight text
    case 12:                                   // application workspace
    case 16: return QPalette::Dark;            // button shadow
    case 15: return QPalette::Button;          // button face
    case 17: return QPalette::PlaceholderText; // grey text
    case 18: return QPalette::ButtonText;      // button text
    case 19: return QPalette::WindowText;      // inactive caption text
    case 20: return QPalette::Light;           // button highlight
    case 22: return QPalette::Midlight;        // 3-D light
    case 23: return QPalette::ToolTipText;     // info text
    case 24: return QPalette::ToolTipBase;     // info background
    default: return QPalette::Window;
    }
}

bool validClass(int tokenClass)
{
    return tokenClass >= 0 && tokenClass < TokenClassCount;
}

// Scintilla packs a colour with red in the lowest byte, then green, then blue, so 0x0000FF reads
// back as pure red.
QColor styleColor(Sci* sci, unsigned int message, int style)
{
    const long value = sci->SendScintilla(message, static_cast<unsigned long>(style));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

// A system colour keeps its index in the low byte and is looked up in the palette at the time of
// the call, so styles already set keep the old colour until they are applied again. Other values
// hold red lowest: 0xC86432 gives red 50, green 100, blue 200.
QColor toQColor(ColorValue value)
{
    if (isSystemColor(value))
        return QApplication::palette().color(QPalette::Active, systemColorRole(value & 0xFF));
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The result is a plain colour: alpha is dropped, and a system colour that went through toQColor()
// does not get its index back.
ColorValue fromQColor(const QColor& color)
{
    return rgbColor(color.red(), color.green(), color.blue());
}

void ColorTable::setForegroundColor(int tokenClass, ColorValue color, bool set)
{
    if (!validClass(tokenClass))
        return;
    // With `set` false the given colour is ignored and the entry is emptied, so the class follows
    // the control's own colour again.
    m_entries[std::size_t(tokenClass)].fore = set ? std::optional(color) : std::nullopt;
    // A table without an owner only stores the value; one with an owner has the style renewed at
    // once.
    if (m_owner)
        m_owner->applyStyle(tokenClass);
}

void ColorTable::setBackgroundColor(int tokenClass, ColorValue color, bool set)
{
    if (!validClass(tokenClass))
        return;
    m_entries[std::size_t(tokenClass)].back = set ? std::optional(color) : std::nullopt;
    if (m_owner)
        m_owner->applyStyle(tokenClass);
}

// For an unset entry, a table with an owner answers with the control's text colour, so only a
// table without one reports "not set" for a valid class.
std::optional<ColorValue> ColorTable::foregroundColor(int tokenClass) const
{
    if (!validClass(tokenClass))
        return std::nullopt;
    const std::optional<ColorValue>& fore = m_entries[std::size_t(tokenClass)].fore;
    return fore || !m_owner ? fore : std::optional(m_owner->foreColor());
}

std::optional<ColorValue> ColorTable::backgroundColor(int tokenClass) const
{
    if (!validClass(tokenClass))
        return std::nullopt;
    const std::optional<ColorValue>& back = m_entries[std::size_t(tokenClass)].back;
    // The fallback is the background behind text, not backColor(), which applies to the default
    // style alone.
    return back || !m_owner ? back : std::optional(m_owner->textBackColor());
}

void ColorTable::setStyleFlag(int tokenClass, int flags)
{
    if (!validClass(tokenClass))
        return;
    m_entries[std::size_t(tokenClass)].flags = flags;
    if (m_owner)
        m_owner->applyStyle(tokenClass);
}

int ColorTable::styleFlag(int tokenClass) const
{
    return validClass(tokenClass) ? m_entries[std::size_t(tokenClass)].flags : 0;
}

void SourceView::setForeColor(ColorValue color)
{
    m_foreColor = color;
    // All styles are renewed, since any class without a text colour of its own shows this one.
    applyStyles();
}

void SourceView::setBackColor(ColorValue color)
{
    m_backColor = color;
    applyStyles();
}

void SourceView::setTextBackColor(ColorValue color)
{
    m_textBackColor = color;
    applyStyles();
}

void SourceView::setSelForeColor(ColorValue color)
{
    m_selForeColor = color;
    m_sci->setSelectionForegroundColor(toQColor(color));
}

void SourceView::setSelBackColor(ColorValue color)
{
    m_selBackColor = color;
    m_sci->setSelectionBackgroundColor(toQColor(color));
}

void SourceView::setFontName(const QString& name)
{
    m_fontName = name;
    QFont font(name, m_fontSize);
    // A missing face such as "Courier" falls back to a fixed-pitch one, not the default sans.
    font.setStyleHint(QFont::TypeWriter);
    // The family that the system really supplies is kept, so that every style is built from the
    // resolved face and not from a name that may be missing.
    m_fontFamily = QFontInfo(font).family();
    applyStyles();
    // Line numbers take a different width in another font, so the margin is set up again after the
    // styles.
    setMarginStyle(m_marginStyle);
}

// The flags add up: 1 is bold, 2 italic and 4 underline, so 3 gives bold italic. Family and size
// are the same for all styles; only these three attributes vary.
void SourceView::setStyle(int style, const QColor& fore, const QColor& back, int flags)
{
    QFont font(m_fontFamily, m_fontSize);
    font.setBold(flags & 1);
    font.setItalic(flags & 2);
    font.setUnderline(flags & 4);
    m_lexerAdapter->setColor(fore, style);
    m_lexerAdapter->setPaper(back, style);
    m_lexerAdapter->setFont(font, style);
}

// Reads the screen table whichever table asked for the update, so a change to the printer table
// does not reach the display.
void SourceView::applyStyle(int tokenClass)
{
    if (!validClass(tokenClass))
        return;
    const ColorTable::Entry& entry = m_screen.m_entries[std::size_t(tokenClass)];
    setStyle(tokenClass, toQColor(entry.fore.value_or(m_foreColor)), toQColor(entry.back.value_or(m_textBackColor)),
             entry.flags);
}

// Brings every style and the selection colours back to the screen's state, which is also how
// printText() undoes the printer colours.
void SourceView::applyStyles()
{
    setStyle(Sci::STYLE_DEFAULT, toQColor(m_foreColor), toQColor(m_backColor), 0);
    for (int tokenClass = 0; tokenClass < TokenClassCount; ++tokenClass)
        applyStyle(tokenClass);
    m_sci->setSelectionForegroundColor(toQColor(m_selForeColor));
    m_sci->setSelectionBackgroundColor(toQColor(m_selBackColor));
}

// Like applyStyles(), but for any table and with `defaultPaper` wherever an entry has no
// background. It overwrites the styles the editor is showing, so the caller must run applyStyles()
// afterwards.
void SourceView::applyTableStyles(const ColorTable& table, const QColor& defaultPaper)
{
    setStyle(Sci::STYLE_DEFAULT, toQColor(m_foreColor), defaultPaper, 0);
    for (int tokenClass = 0; tokenClass < TokenClassCount; ++tokenClass) {
        const ColorTable::Entry& entry = table.m_entries[std::size_t(tokenClass)];
        setStyle(tokenClass, toQColor(entry.fore.value_or(m_foreColor)),
                 entry.back ? toQColor(*entry.back) : defaultPaper, entry.flags);
    }
}

QColor SourceView::shownForeground(int tokenClass) const
{
    return styleColor(m_sci, Sci::SCI_STYLEGETFORE, tokenClass);
}

QColor SourceView::shownBackground(int tokenClass) const
{
    return styleColor(m_sci, Sci::SCI_STYLEGETBACK, tokenClass);
}

bool SourceView::printText(QPrinter& printer)
{
    QsciPrinter out(QPrinter::HighResolution);
    // In Qt, setting a printer name can switch the output format, so the name is passed on for
    // native printers only and the format is set after it.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        out.setPrinterName(printer.printerName());
    out.setOutputFormat(printer.outputFormat());
    out.setOutputFileName(printer.outputFileName());
    out.setPageLayout(printer.pageLayout());
    out.setCopyCount(printer.copyCount());
    out.setColorMode(printer.colorMode());
    out.setFullPage(printer.fullPage());
    out.setDocName(printer.docName().isEmpty() ? m_document.pathName() : printer.docName());
    out.setFromTo(printer.fromPage(), printer.toPage());

    // Scintilla styles text only as it is needed for display. Colouring from 0 to the end (-1)
    // first gives pages that were never scrolled into view their colours too.
    sci(Sci::SCI_COLOURISE, 0, -1);
    applyTableStyles(m_printer, Qt::white);
    // The result is held back until the screen styles are restored, so a failed print restores
    // them as well.
    const bool printed = out.printRange(m_sci) != 0;
    applyStyles();
    return printed;
}

} // namespace components
