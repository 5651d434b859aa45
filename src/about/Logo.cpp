/*
 * Paints the logo afresh at each call into a white pixmap of fixed pixel size: a gradient band
 * near the bottom, then the bold italic name above it.
 */
#include "about/Logo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace about {

QPixmap productLogo()
{
    QPixmap logo(LogoWidth, LogoHeight);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, LogoWidth, 0);
    band.setColorAt(0, QColor(0, 0, 192));
    band.setColorAt(1, QColor(120, 160, 255));
    // With a height of 38 the band covers rows 32 to 35; the text box ends at row 30, clear of it.
    painter.fillRect(QRect(0, LogoHeight - 6, LogoWidth, 4), band);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(26);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 192));
    painter.drawText(QRect(4, 0, LogoWidth - 8, LogoHeight - 7), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tallowby"));
    return logo;
}

} // namespace about
