/*
 * Turns colour values and per-class styles into what the editor shows and prints. A setter stores
 * its value, then pushes it to the lexer through setStyle, or straight to the editor for the
 * selection colours. On screen, a class with no colour of its own falls back to the control's text
 * and text background colours. Printing borrows the same lexer: the printer table is applied, the
 * text printed and the screen table put back. Class numbers outside 0 to TokenClassCount - 1 are
 * ignored when set and read back as empty.
 */
#include "components/SourceStyles.h"

#include "components/FontWarmup.h"
#include "components/logic/ControlCodes.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QPalette>
#include <QPrinter>

namespace components {
namespace {

using Sci = QsciScintillaBase;

// Several Windows colour indexes share one palette role, as the palette has fewer entries. An
// index without a case, such as 25, gets Window.
QPalette::ColorRole systemColorRole(int index)
{
    switch (index) {
    case 0:
        return QPalette::Button; // scroll bar
    case 1:
        return QPalette::Window; // desktop
    case 2:                      // active caption
    case 13:                     // highlight
    case 26:                     // hot-track
    case 27:                     // active caption gradient
    case 29:
        return QPalette::Highlight; // menu highlight
    case 3:                         // inactive caption
    case 28:
        return QPalette::Mid; // inactive caption gradient
    case 4:                   // menu
    case 10:                  // active border
    case 11:                  // inactive border
    case 30:
        return QPalette::Window; // menu bar
    case 5:
        return QPalette::Base; // window
    case 6:                    // window frame
    case 21:
        return QPalette::Shadow; // 3-D dark shadow
    case 7:
        return QPalette::WindowText; // menu text
    case 8:
        return QPalette::Text; // window text
    case 9:                    // caption text
    case 14:
        return QPalette::HighlightedText; // highlight text
    case 12:                              // application workspace
    case 16:
        return QPalette::Dark; // button shadow
    case 15:
        return QPalette::Button; // button face
    case 17:
        return QPalette::PlaceholderText; // grey text
    case 18:
        return QPalette::ButtonText; // button text
    case 19:
        return QPalette::WindowText; // inactive caption text
    case 20:
        return QPalette::Light; // button highlight
    case 22:
        return QPalette::Midlight; // 3-D light
    case 23:
        return QPalette::ToolTipText; // info text
    case 24:
        return QPalette::ToolTipBase; // info background
    default:
        return QPalette::Window;
    }
}

bool validClass(int tokenClass)
{
    return tokenClass >= 0 && tokenClass < TokenClassCount;
}

// Scintilla packs a colour with red in the low byte, so 0x00A000 comes back as red 0, green 160,
// blue 0.
QColor styleColor(const Sci* sci, unsigned int message, int style)
{
    const long value = sci->SendScintilla(message, static_cast<unsigned long>(style));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

QColor toQColor(ColorValue value)
{
    // A system colour keeps its index in the low byte and is looked up at each call, so a changed
    // palette shows only after the styles are applied again.
    if (isSystemColor(value))
        return QApplication::palette().color(QPalette::Active, systemColorRole(value & 0xFF));
    // Red is the low byte here too: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Keeps only the three channels: alpha is lost, and so is any link to a system colour.
ColorValue fromQColor(const QColor& color)
{
    return rgbColor(color.red(), color.green(), color.blue());
}

const ColorTable::ClassStyle& ColorTable::classStyle(int tokenClass) const
{
    // Static because the method returns a reference, which must outlive the call.
    static const ClassStyle none;
    return validClass(tokenClass) ? m_entries[std::size_t(tokenClass)] : none;
}

// A table without an owner only stores the value; applyTableStyles reads it at print time.
void ColorTable::changed(int tokenClass)
{
    if (m_owner)
        m_owner->applyStyle(tokenClass);
}

void ColorTable::setForegroundColor(int tokenClass, ColorValue color, bool set)
{
    if (!validClass(tokenClass))
        return;
    // With set false the colour argument is ignored and the class goes back to inheriting.
    m_entries[std::size_t(tokenClass)].fore = set ? std::optional(color) : std::nullopt;
    changed(tokenClass);
}

void ColorTable::setBackgroundColor(int tokenClass, ColorValue color, bool set)
{
    if (!validClass(tokenClass))
        return;
    m_entries[std::size_t(tokenClass)].back = set ? std::optional(color) : std::nullopt;
    changed(tokenClass);
}

std::optional<ColorValue> ColorTable::foregroundColor(int tokenClass) const
{
    if (!validClass(tokenClass))
        return std::nullopt;
    const std::optional<ColorValue>& fore = m_entries[std::size_t(tokenClass)].fore;
    // For a valid class a table with an owner never answers nullopt; use classStyle to learn
    // whether a colour was really set.
    return fore || !m_owner ? fore : std::optional(m_owner->foreColor());
}

std::optional<ColorValue> ColorTable::backgroundColor(int tokenClass) const
{
    if (!validClass(tokenClass))
        return std::nullopt;
    const std::optional<ColorValue>& back = m_entries[std::size_t(tokenClass)].back;
    return back || !m_owner ? back : std::optional(m_owner->textBackColor());
}

void ColorTable::setStyleFlag(int tokenClass, int flags)
{
    if (!validClass(tokenClass))
        return;
    // The flags replace the old set: passing StyleBold alone drops an earlier StyleItalic.
    m_entries[std::size_t(tokenClass)].flags = flags;
    changed(tokenClass);
}

int ColorTable::styleFlag(int tokenClass) const
{
    return classStyle(tokenClass).flags;
}

// Only binds the references. The font family stays empty until setFontName has run.
SourceStyles::SourceStyles(QsciScintilla& sci, QsciLexer& lexer) : m_sci(sci), m_lexer(lexer) {}

void SourceStyles::setForeColor(ColorValue color)
{
    m_foreColor = color;
    // Every class is styled again, because those without their own foreground inherit this one.
    applyStyles();
}

void SourceStyles::setBackColor(ColorValue color)
{
    // This colour reaches only the default style; token classes take m_textBackColor instead.
    m_backColor = color;
    applyStyles();
}

void SourceStyles::setTextBackColor(ColorValue color)
{
    m_textBackColor = color;
    applyStyles();
}

void SourceStyles::setSelForeColor(ColorValue color)
{
    m_selForeColor = color;
    // Selection colours are not lexer styles, so they go to the editor directly.
    m_sci.setSelectionForegroundColor(toQColor(color));
}

void SourceStyles::setSelBackColor(ColorValue color)
{
    m_selBackColor = color;
    m_sci.setSelectionBackgroundColor(toQColor(color));
}

void SourceStyles::setFontName(const QString& name)
{
    // The requested name is kept apart from the face that stands in for it, so fontName() gives
    // back what was set.
    m_fontName = name;
    m_fontFamily = FontWarmup::standInFamily(name, m_fontSize);
    applyStyles();
}

void SourceStyles::setStyle(int style, const QColor& fore, const QColor& back, int flags)
{
    // Built afresh each time, so a flag that is no longer set does not linger from the previous
    // font.
    QFont font(m_fontFamily, m_fontSize);
    font.setBold(flags & StyleBold);
    font.setItalic(flags & StyleItalic);
    font.setUnderline(flags & StyleUnderline);
    m_lexer.setColor(fore, style);
    m_lexer.setPaper(back, style);
    m_lexer.setFont(font, style);
}

void SourceStyles::applyStyle(int tokenClass)
{
    if (!validClass(tokenClass))
        return;
    const ColorTable::ClassStyle& entry = m_screen.classStyle(tokenClass);
    setStyle(tokenClass, toQColor(entry.fore.value_or(m_foreColor)), toQColor(entry.back.value_or(m_textBackColor)),
             entry.flags);
}

void SourceStyles::applyStyles()
{
    setStyle(Sci::STYLE_DEFAULT, toQColor(m_foreColor), toQColor(m_backColor), 0);
    for (int tokenClass = 0; tokenClass < TokenClassCount; ++tokenClass)
        applyStyle(tokenClass);
    // Resolved again here, so selection colours taken from the palette follow it too.
    m_sci.setSelectionForegroundColor(toQColor(m_selForeColor));
    m_sci.setSelectionBackgroundColor(toQColor(m_selBackColor));
}

// Unlike applyStyles, an unset background becomes defaultPaper, not the control's text background.
// An unset foreground still takes the control's.
void SourceStyles::applyTableStyles(const ColorTable& table, const QColor& defaultPaper)
{
    setStyle(Sci::STYLE_DEFAULT, toQColor(m_foreColor), defaultPaper, 0);
    for (int tokenClass = 0; tokenClass < TokenClassCount; ++tokenClass) {
        const ColorTable::ClassStyle& entry = table.classStyle(tokenClass);
        setStyle(tokenClass, toQColor(entry.fore.value_or(m_foreColor)),
                 entry.back ? toQColor(*entry.back) : defaultPaper, entry.flags);
    }
}

QColor SourceStyles::shownForeground(int tokenClass) const
{
    return styleColor(&m_sci, Sci::SCI_STYLEGETFORE, tokenClass);
}

QColor SourceStyles::shownBackground(int tokenClass) const
{
    return styleColor(&m_sci, Sci::SCI_STYLEGETBACK, tokenClass);
}

bool SourceStyles::print(QPrinter& printer, const QString& docName)
{
    QsciPrinter out(QPrinter::HighResolution);
    // The name goes in before the format, because setting a valid printer name can switch a
    // QPrinter to native output.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        out.setPrinterName(printer.printerName());
    out.setOutputFormat(printer.outputFormat());
    out.setOutputFileName(printer.outputFileName());
    out.setPageLayout(printer.pageLayout());
    out.setCopyCount(printer.copyCount());
    out.setColorMode(printer.colorMode());
    out.setFullPage(printer.fullPage());
    out.setDocName(printer.docName().isEmpty() ? docName : printer.docName());
    // From 0 to 0, a QPrinter's default, means all pages.
    out.setFromTo(printer.fromPage(), printer.toPage());

    // Scintilla styles text lazily, so lines not yet shown may have no classes; -1 runs to the end
    // of the text.
    m_sci.SendScintilla(Sci::SCI_COLOURISE, 0, -1);
    applyTableStyles(m_printer, Qt::white);
    // The result is held until the screen styles are back, so a failed print restores them as
    // well.
    const bool printed = out.printRange(&m_sci) != 0;
    applyStyles();
    return printed;
}

} // namespace components
