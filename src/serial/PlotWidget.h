#pragma once
// PlotWidget: the plotter's drawing. Each series is drawn against its lines with QPainter, the axes
// scaled to what is held, a legend of the names above. New data is drawn at the next tick of a
// 30-a-second timer, and only when there is new data; while paused the widget draws the copy it
// took when it paused, so a repaint (a resize, an uncovered window) shows the paused picture.

#include "serial/logic/PlotData.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <optional>

class QPainter;

namespace serial {

class PlotWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int FramesPerSecond = 30;

    explicit PlotWidget(const PlotData& data, QWidget* parent = nullptr);

    // The data has changed: it is drawn at the next tick (unless paused).
    void dataChanged();
    // The number of points shown changed: the paused copy follows, and the picture is redrawn now,
    // as the user asked for it.
    void setPointsShown(std::size_t points);
    void setPaused(bool paused);
    bool paused() const { return m_frozen.has_value(); }

    // The data drawn: the live data, or while paused the copy taken then.
    const PlotData& shownData() const { return m_frozen ? *m_frozen : m_data; }

    // The redraw timer's handler: asks for a repaint when there is something new to draw. The
    // timer runs only while there is: new data starts it, and a tick with nothing new (or paused)
    // stops it, so an idle plotter never wakes.
    void Redraw_Timer();
    // Off: the timer is never started, and whoever drives the widget calls Redraw_Timer itself.
    void setTimerDriven(bool driven);
    bool timerRunning() const { return m_redrawTimer.isActive(); }
    // How many repaints the ticks have asked for.
    int redrawsAsked() const { return m_redrawsAsked; }

    // Draws `data` into `area` of any paint device (the widget, an image).
    static void render(QPainter& painter, const QRect& area, const PlotData& data);
    // The colour of the series at `index`, distinct from its neighbours' for the first dozens.
    static QColor seriesColor(std::size_t index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PlotData& m_data;
    std::optional<PlotData> m_frozen;
    QTimer m_redrawTimer;
    bool m_changed = false;
    bool m_timerDriven = true;
    int m_redrawsAsked = 0;
};

} // namespace serial
