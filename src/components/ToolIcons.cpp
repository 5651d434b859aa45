/*
 * Supplies toolbar icons by theme name, from the desktop's icon theme when it has one and
 * otherwise drawn in code. Each drawing is a function working on a 16 by 16 unit grid, kept in a
 * map under its name. render() scales that grid to a pixmap, and an icon engine calls it the first
 * time a size is needed, then keeps the result. A new icon therefore needs just an entry in the
 * map, with coordinates from 0 to 16.
 */
#include "components/ToolIcons.h"

#include "components/IconThemeFiles.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <functional>
#include <map>

namespace components {
namespace {

using Painter = std::function<void(QPainter&)>;

const QColor Ink(40, 40, 40);
const QColor Paper(255, 255, 255);
const QColor Blue(40, 90, 170);
const QColor Green(30, 140, 60);

// A sheet of paper whose top right corner is cut off by 3 units each way. It leaves its own pen
// and brush set on the painter.
void page(QPainter& p, QRectF r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper);
    p.drawPath(path);
}

// Rows are 2.5 units apart: starting at y 8, three lines fall at 8, 10.5 and 13.
void textLines(QPainter& p, qreal x, qreal y, qreal w, int n)
{
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x, y + i * 2.5), QPointF(x + w, y + i * 2.5));
}

// (dx, dy) runs from the middle of the base to the tip, and the base is twice as wide as the head
// is long. Tip (6, 8) with (2.5, 0) gives base corners (3.5, 10.5) and (3.5, 5.5). The fill is the
// painter's current brush, so the caller sets it first; the pen is left switched off.
void arrowHead(QPainter& p, QPointF tip, qreal dx, qreal dy)
{
    QPolygonF head;
    head << tip << QPointF(tip.x() - dx - dy, tip.y() - dy + dx) << QPointF(tip.x() - dx + dy, tip.y() - dy - dx);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
}

void indentIcon(QPainter& p, bool more)
{
    p.setPen(QPen(Ink, 1.2));
    // The rows lie at y 3.5, 6.5, 9.5 and 12.5. The middle two start at x 7 instead of 2, leaving
    // room for the arrow at y 8.
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(i == 1 || i == 2 ? 7 : 2, 3.5 + i * 3), QPointF(14, 3.5 + i * 3));
    p.setBrush(Blue);
    p.setPen(QPen(Blue, 1.5));
    if (more) {
        p.drawLine(QPointF(1.5, 8), QPointF(4, 8));
        arrowHead(p, QPointF(6, 8), 2.5, 0);
    } else {
        // The shaft is drawn before the head in both branches, because arrowHead() turns the pen
        // off.
        p.drawLine(QPointF(3.5, 8), QPointF(6, 8));
        arrowHead(p, QPointF(1, 8), -2.5, 0);
    }
}

void curvedArrow(QPainter& p, bool forward)
{
    p.save();
    // Forward is the same drawing mirrored: x becomes 16 - x, so the head's point at x 1 lands at
    // 15. The save and restore around it keep the mirroring from later drawing.
    if (forward) {
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(4, 7);
    path.cubicTo(6, 2, 14, 3, 13, 10);
    path.lineTo(12, 13);
    p.setPen(QPen(Blue, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(Blue);
    QPolygonF head;
    head << QPointF(1, 8) << QPointF(7, 9) << QPointF(4.5, 3.5);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
    p.restore();
}

void magnifier(QPainter& p)
{
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(QColor(210, 230, 250));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
}

// The map is built on the first call and shared from then on. Its keys are the names that
// drawnIcon() can serve.
const std::map<QString, Painter>& painters()
{
    static const std::map<QString, Painter> map = {
        {QStringLiteral("document-new"),
         [](QPainter& p) {
             page(p, {3.5, 1.5, 9, 13});
         }},
        {QStringLiteral("document-open"),
         [](QPainter& p) {
             p.setPen(QPen(QColor(150, 110, 30), 1));
             p.setBrush(QColor(240, 200, 90));
             p.drawRect(QRectF(1.5, 4.5, 13, 9));
             p.drawRect(QRectF(1.5, 3, 5, 2));
         }},
        {QStringLiteral("document-save"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(Blue);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(Paper);
             p.drawRect(QRectF(4, 1.5, 8, 5));
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(QRectF(4, 9.5, 8, 5));
         }},
        {QStringLiteral("document-print"),
         [](QPainter& p) {
             page(p, {4.5, 1.5, 7, 6});
             p.setPen(QPen(Ink, 1));
             p.setBrush(QColor(190, 190, 190));
             p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
             p.setBrush(Paper);
             p.drawRect(QRectF(4.5, 10.5, 7, 4));
             p.setPen(Green);
             p.drawPoint(QPointF(12.5, 8.5));
         }},
        {QStringLiteral("edit-cut"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 1.4));
             p.drawLine(QPointF(4, 1.5), QPointF(10.5, 10));
             p.drawLine(QPointF(12, 1.5), QPointF(5.5, 10));
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(QColor(180, 30, 30), 1.5));
             p.drawEllipse(QRectF(1.5, 10, 4.5, 4.5));
             p.drawEllipse(QRectF(10, 10, 4.5, 4.5));
         }},
        {QStringLiteral("edit-copy"),
         [](QPainter& p) {
             page(p, {1.5, 1.5, 8, 10});
             page(p, {6.5, 4.5, 8, 10});
             textLines(p, 8, 8, 5, 3);
         }},
        {QStringLiteral("edit-paste"),
         [](QPainter& p) {
             p.setPen(QPen(QColor(120, 80, 30), 1));
             p.setBrush(QColor(200, 150, 80));
             p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
             p.setBrush(QColor(170, 170, 170));
             p.drawRect(QRectF(4, 1.5, 5, 2.5));
             page(p, {6.5, 6.5, 8, 8});
         }},
        {QStringLiteral("edit-find"), [](QPainter& p) { magnifier(p); }},
        {QStringLiteral("edit-find-next"),
         [](QPainter& p) {
             magnifier(p);
             // magnifier() leaves its pale lens colour as the brush, so green has to be set before
             // the arrow head is filled.
             p.setBrush(Green);
             arrowHead(p, QPointF(15.5, 4), 3, 0);
         }},
        {QStringLiteral("format-indent-more"), [](QPainter& p) { indentIcon(p, true); }},
        {QStringLiteral("format-indent-less"), [](QPainter& p) { indentIcon(p, false); }},
        {QStringLiteral("edit-undo"), [](QPainter& p) { curvedArrow(p, false); }},
        {QStringLiteral("edit-redo"), [](QPainter& p) { curvedArrow(p, true); }},
        {QStringLiteral("system-run"),
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Green);
             QPolygonF play;
             play << QPointF(4, 2) << QPointF(14, 8) << QPointF(4, 14);
             p.drawPolygon(play);
         }},
        {QStringLiteral("media-flash"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             for (int i = 0; i < 4; ++i) {
                 p.drawLine(QPointF(1, 4.5 + i * 2.5), QPointF(3.5, 4.5 + i * 2.5));
                 p.drawLine(QPointF(12.5, 4.5 + i * 2.5), QPointF(15, 4.5 + i * 2.5));
             }
             p.setBrush(QColor(60, 60, 60));
             p.drawRect(QRectF(3.5, 2.5, 9, 12));
             p.setPen(QPen(QColor(250, 200, 40), 1.5));
             p.drawLine(QPointF(9, 4), QPointF(6.5, 8.5));
             p.drawLine(QPointF(6.5, 8.5), QPointF(9.5, 8.5));
             p.drawLine(QPointF(9.5, 8.5), QPointF(7, 13));
         }},
    };
    return map;
}

QPixmap render(const Painter& paint, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // From here the painters' units are sixteenths of the side: at size 24 the factor is 1.5, and
    // a pen 1 unit wide covers 1.5 pixels.
    p.scale(size / 16.0, size / 16.0);
    paint(p);
    return pixmap;
}

// A drawn icon rendered at the size a painter first asks for, not at every size up front: a
// toolbar shows one of the three. It answers as a QIcon holding all three pixmaps would, because
// the inner icon always holds the one of the three it would pick for the size asked.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(Painter paint) : m_paint(std::move(paint)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        // The size asked for is in device pixels: a 16 by 16 rectangle on a display with ratio 2
        // takes the 32 pixel drawing, which is then fitted into the rectangle and stays sharp.
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The drawing must be in the inner icon before that icon is asked, or it would answer from
        // another size or with nothing.
        ensure(size);
        return m_icon.pixmap(size, 1.0, mode, state);
    }

    // The answer is never larger than the request, and small drawings are not enlarged: 20 by 20
    // picks side 24 and is scaled down to 20 by 20, while 48 by 48 stays at 32 by 32.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        QSize actual(sideFor(size), sideFor(size));
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    // Lists all three sides whether or not they have been rendered yet, and only for the normal,
    // off state, the one the drawings are made for.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        QList<QSize> sizes;
        for (int side : Sides)
            sizes.append(QSize(side, side));
        return sizes;
    }

    // The inner icon is empty until the first request, yet the engine can already draw, so it must
    // not report itself as null.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("DrawnIconEngine"); }
    // The copy takes along the paint function, the pixmaps rendered so far and their flags, so it
    // does not draw those sizes again.
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

private:
    // Must stay in ascending order, since sideFor() takes the first that fits. ensure() and the
    // length of m_rendered are written for exactly these three values.
    static constexpr int Sides[] = {16, 24, 32};

    // The pixmap a QIcon picks for a size: the smallest that covers it, else the largest.
    static int sideFor(const QSize& size)
    {
        // Areas are compared, not widths and heights: 40 by 10 is 400 pixels, more than 256 but
        // within 576, so it gets side 24.
        for (int side : Sides)
            if (side * side >= size.width() * size.height())
                return side;
        return Sides[2];
    }

    // Renders the side chosen for this size unless its flag shows that it is already in m_icon, so
    // an engine draws each side at most once.
    void ensure(const QSize& size)
    {
        const int side = sideFor(size);
        const std::size_t index = side == 16 ? 0 : side == 24 ? 1 : 2;
        if (m_rendered[index])
            return;
        m_rendered[index] = true;
        m_icon.addPixmap(render(m_paint, side));
    }

    Painter m_paint;
    QIcon m_icon;
    std::array<bool, 3> m_rendered{};
};

} // namespace

// An unknown name gives a null icon. Otherwise the QIcon takes ownership of the engine, which
// holds its own copy of the paint function.
QIcon drawnIcon(const QString& themeName)
{
    const auto it = painters().find(themeName);
    if (it == painters().end())
        return {};
    return QIcon(new DrawnIconEngine(it->second));
}

QIcon themedIcon(const QString& themeName)
{
    // The theme's icon is used only when both checks agree, and the theme lookup is skipped when
    // the first already says no. Every other name falls through to the drawings.
    if (iconThemeMayHave(themeName) && QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    return drawnIcon(themeName);
}

} // namespace components
