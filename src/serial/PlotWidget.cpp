#include "serial/PlotWidget.h"

#include <QFontMetrics>
#include <QLine>
#include <QLineF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace serial {

namespace {

constexpr int MaxTicks = 50;

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts` pieces.
double niceStep(double span, int parts)
{
    const double raw = span / std::max(parts, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return nice * power;
}

// The lines that draw one series into `plot`: per pixel column, one stroke from the smallest to the
// largest value that falls in it, reaching to the last value of the column before when that is the
// next column, else with a line from that last value to this column's first. However many points
// there are, a series costs at most two lines per column, and one where the points are dense.
void seriesLines(const PlotSeries& series, const QRectF& plot, double firstX, double spanX, double low, double spanY,
                 std::vector<QLine>& lines)
{
    lines.clear();
    const int columns = std::max(1, int(plot.width()));
    const double toColumn = spanX > 0 ? (columns - 1) / spanX : 0;
    const double toPixel = spanY > 0 ? plot.height() / spanY : 0;
    // Whole pixels: the raster engine's quickest lines are one pixel wide, cosmetic, on whole
    // coordinates.
    const auto yAt = [&](double y) { return int(std::lround(plot.bottom() - (y - low) * toPixel)); };
    const int left = int(plot.left());
    int column = -1;
    double first = 0, last = 0, least = 0, most = 0;
    double previousLast = 0;
    bool havePrevious = false;
    int previousColumn = 0;
    const auto flush = [&] {
        const int x = left + column;
        if (havePrevious && previousColumn + 1 == column) {
            // Next to the column before: its stroke reaches up or down to where that one ended.
            least = std::min(least, previousLast);
            most = std::max(most, previousLast);
        } else if (havePrevious) {
            lines.emplace_back(left + previousColumn, yAt(previousLast), x, yAt(first));
        }
        if (most > least || !havePrevious)
            lines.emplace_back(x, yAt(least), x, yAt(most)); // a lone first point is a dot
        previousLast = last;
        previousColumn = column;
        havePrevious = true;
    };
    const std::size_t count = series.size();
    for (std::size_t i = 0; i < count; ++i) {
        const PlotPoint& point = series.at(i);
        const int c = std::clamp(int((double(point.x) - firstX) * toColumn), 0, columns - 1);
        if (c != column) {
            if (column >= 0)
                flush();
            column = c;
            first = last = least = most = point.y;
            continue;
        }
        last = point.y;
        least = std::min(least, point.y);
        most = std::max(most, point.y);
    }
    if (column >= 0)
        flush();
}

QString label(double value, double step)
{
    // Enough decimals for the step, and no "-0".
    if (std::abs(value) < step * 1e-9)
        value = 0;
    const int decimals = std::clamp(int(-std::floor(std::log10(step))), 0, 12);
    if (std::abs(value) >= 1e7 || (value != 0 && std::abs(value) < 1e-4))
        return QString::number(value, 'g', 6);
    return QString::number(value, 'f', decimals);
}

} // namespace

PlotWidget::PlotWidget(const PlotData& data, QWidget* parent) : QWidget(parent), m_data(data)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 120);
    m_redrawTimer.setInterval(1000 / FramesPerSecond);
    connect(&m_redrawTimer, &QTimer::timeout, this, &PlotWidget::Redraw_Timer);
}

void PlotWidget::dataChanged()
{
    m_changed = true;
    if (m_timerDriven && !paused() && !m_redrawTimer.isActive())
        m_redrawTimer.start();
}

void PlotWidget::setTimerDriven(bool driven)
{
    m_timerDriven = driven;
    if (!driven)
        m_redrawTimer.stop();
    else if (m_changed && !paused())
        m_redrawTimer.start();
}

void PlotWidget::setPointsShown(std::size_t points)
{
    if (m_frozen)
        m_frozen->setPointsShown(points);
    m_changed = false;
    update();
}

void PlotWidget::setPaused(bool paused)
{
    if (paused == this->paused())
        return;
    if (paused) {
        m_frozen = m_data;
        m_redrawTimer.stop();
    } else {
        m_frozen.reset();
        dataChanged();
    }
}

void PlotWidget::Redraw_Timer()
{
    if (!m_changed || paused()) {
        m_redrawTimer.stop();
        return;
    }
    m_changed = false;
    ++m_redrawsAsked;
    update();
}

void PlotWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter, rect(), shownData());
}

QColor PlotWidget::seriesColor(std::size_t index)
{
    // Hues a golden angle apart never repeat and keep neighbours far apart; the value steps keep
    // series at nearly the same hue (after a dozen) apart by their brightness.
    const int hue = int(std::fmod(double(index) * 137.508, 360.0));
    const int value = index % 2 ? 170 : 215;
    return QColor::fromHsv(hue, 230, value);
}

void PlotWidget::render(QPainter& painter, const QRect& area, const PlotData& data)
{
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.height();
    const int gap = 6;

    // The legend, a row (or more) of swatches and names along the top.
    int legendBottom = area.top() + gap;
    {
        int x = area.left() + gap;
        int y = area.top() + gap;
        const int swatch = lineHeight * 3 / 2;
        for (std::size_t i = 0; i < data.series().size(); ++i) {
            const QString name = QString::fromStdString(data.series()[i].name());
            const int width = swatch + 4 + metrics.horizontalAdvance(name) + 2 * gap;
            if (x > area.left() + gap && x + width > area.right()) {
                x = area.left() + gap;
                y += lineHeight + 2;
            }
            painter.fillRect(QRect(x, y + lineHeight / 2 - 2, swatch, 4), seriesColor(i));
            painter.setPen(Qt::black);
            painter.drawText(QPoint(x + swatch + 4, y + metrics.ascent()), name);
            x += width;
            legendBottom = y + lineHeight + gap;
        }
    }

    std::int64_t firstX = 0, lastX = 0;
    double low = 0, high = 0;
    const bool any = data.bounds(firstX, lastX, low, high);
    if (!any) {
        firstX = 0;
        lastX = 1;
        low = 0;
        high = 1;
    }
    if (lastX == firstX)
        lastX = firstX + 1;
    if (high == low) {
        const double spread = std::abs(high) > 0 ? std::abs(high) * 0.1 : 1;
        low -= spread;
        high += spread;
    } else {
        const double pad = (high - low) * 0.05;
        low -= pad;
        high += pad;
    }
    if (!std::isfinite(high - low)) {
        // Values near the ends of the double range: a span that still fits.
        low = std::max(low, -std::numeric_limits<double>::max() / 4);
        high = std::min(high, std::numeric_limits<double>::max() / 4);
    }
    const double stepY = niceStep(high - low, std::max(2, (area.height() - legendBottom) / (lineHeight * 3)));
    const double firstTick = std::ceil(low / stepY) * stepY;
    // Ticks are counted rather than added up, so a step below the values' precision cannot loop.
    const int yTickCount = int(std::clamp(std::floor((high - firstTick) / stepY) + 1, 0.0, double(MaxTicks)));
    int labelWidth = 0;
    for (int k = 0; k < yTickCount; ++k)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label(firstTick + k * stepY, stepY)));

    const QRectF plot(area.left() + gap + labelWidth + gap, legendBottom,
                      std::max(1, area.right() - gap - (area.left() + gap + labelWidth + gap)),
                      std::max(1, area.bottom() - gap - lineHeight - gap - legendBottom));
    const double spanX = double(lastX - firstX);
    const double spanY = high - low;

    // The grid and the axes' numbers.
    painter.setPen(QColor(225, 225, 225));
    std::vector<std::pair<double, QString>> yTicks;
    for (int k = 0; k < yTickCount; ++k) {
        const double tick = firstTick + k * stepY;
        const double y = plot.bottom() - (tick - low) * plot.height() / spanY;
        painter.drawLine(QLineF(plot.left(), y, plot.right(), y));
        yTicks.emplace_back(y, label(tick, stepY));
    }
    const int xParts =
        std::max(2, int(plot.width()) / std::max(1, metrics.horizontalAdvance(QString::number(lastX)) * 3));
    const double stepX = std::max(1.0, niceStep(spanX, xParts));
    std::vector<std::pair<double, QString>> xTicks;
    const double firstXTick = std::ceil(double(firstX) / stepX) * stepX;
    const int xTickCount = int(std::clamp(std::floor((double(lastX) - firstXTick) / stepX) + 1, 0.0, double(MaxTicks)));
    for (int k = 0; k < xTickCount; ++k) {
        const double tick = firstXTick + k * stepX;
        const double x = plot.left() + (tick - double(firstX)) * (plot.width() - 1) / spanX;
        painter.drawLine(QLineF(x, plot.top(), x, plot.bottom()));
        xTicks.emplace_back(x, QString::number(std::int64_t(tick)));
    }
    painter.setPen(Qt::black);
    for (const auto& [y, text] : yTicks)
        painter.drawText(QRectF(area.left() + gap, y - lineHeight / 2.0, labelWidth, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    for (const auto& [x, text] : xTicks) {
        // Centred under its line, but kept inside the area at either end.
        const double width = metrics.horizontalAdvance(text);
        const double left = std::clamp(x - width / 2, double(area.left()), double(area.right()) - width);
        painter.drawText(QPointF(left, plot.bottom() + gap + metrics.ascent()), text);
    }
    painter.setPen(QColor(120, 120, 120));
    painter.drawRect(plot);

    if (!any)
        return;
    painter.save();
    painter.setClipRect(plot);
    std::vector<QLine> lines;
    for (std::size_t i = 0; i < data.series().size(); ++i) {
        seriesLines(data.series()[i], plot, double(firstX), spanX, low, spanY, lines);
        painter.setPen(QPen(seriesColor(i), 0));
        painter.drawLines(lines.data(), int(lines.size()));
    }
    painter.restore();
}

} // namespace serial
