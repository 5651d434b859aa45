// The Serial Plotter's frame: 10 series of 10,000 points each (the counts can be given), drawn
// with the plotter's own drawing into an image the size of a typical plot, and as the shown window
// repaints its plot; each frame first takes in the lines a fast device sends in a thirtieth of a
// second (1,000 lines a second), so the picture scrolls as it does live. Prints the median and the
// slowest of the frames, and the share of the user-interface thread that 30 frames a second take;
// what is left of a frame's 33 ms is what a typed key can have.
//
//   bench_plot [series] [points] [frames] [image.png]   (offscreen unless QT_QPA_PLATFORM names another)
//
// With a file name it also saves the last frame drawn into the image there, to look at.

#include "bench/support/Measure.h"

#include "components/Prompter.h"
#include "serial/PlotWidget.h"
#include "serial/frmPlotter.h"
#include "serial/logic/PlotData.h"
#include "serial/logic/PlotParser.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A line of `series` named values at line `n`: sines of different speeds with a little noise.
QByteArray line(int series, long n)
{
    QByteArray text;
    for (int s = 0; s < series; ++s) {
        const double y =
            100 * std::sin(double(n) * (s + 1) * 0.002) + s * 20 + double((n * 7919 + s * 104729) % 97) / 10;
        text += "s" + QByteArray::number(s) + ':' + QByteArray::number(y, 'f', 2) + (s + 1 < series ? "," : "\r\n");
    }
    return text;
}

struct Frames {
    double median = 0;
    double slowest = 0;
};

Frames summary(std::vector<double> times)
{
    Frames out;
    out.slowest = *std::max_element(times.begin(), times.end());
    out.median = bench::median(std::move(times));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication application(argc, argv);
    const int series = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int points = argc > 2 ? std::max(10, std::atoi(argv[2])) : 10000;
    const int frames = argc > 3 ? std::max(5, std::atoi(argv[3])) : 120;
    const int linesPerFrame = 1000 / serial::PlotWidget::FramesPerSecond;

    long n = 0;
    QByteArray fill;
    for (int i = 0; i < points; ++i)
        fill += line(series, ++n);

    // The drawing alone, into an image.
    serial::PlotParser parser;
    serial::PlotData data{std::size_t(points)};
    for (const auto& values : parser.feed(std::string_view(fill.constData(), std::size_t(fill.size()))))
        data.addLine(values);
    QImage image(1100, 560, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> drawOnly, withLines, parseOnly;
    for (int f = 0; f < frames; ++f) {
        QByteArray chunk;
        for (int i = 0; i < linesPerFrame; ++i)
            chunk += line(series, ++n);
        const double start = bench::cpuMilliseconds();
        for (const auto& values : parser.feed(std::string_view(chunk.constData(), std::size_t(chunk.size()))))
            data.addLine(values);
        const double parsed = bench::cpuMilliseconds();
        QPainter painter(&image);
        serial::PlotWidget::render(painter, image.rect(), data);
        painter.end();
        const double drawn = bench::cpuMilliseconds();
        parseOnly.push_back(parsed - start);
        drawOnly.push_back(drawn - parsed);
        withLines.push_back(drawn - start);
    }

    if (argc > 4 && !image.save(QString::fromLocal8Bit(argv[4])))
        std::fprintf(stderr, "could not save %s\n", argv[4]);

    // The window: its plot repainted through the backing store, as each tick asks.
    components::QtPrompter prompts;
    serial::frmPlotter window(prompts);
    window.Plot().setTimerDriven(false);
    window.resize(1200, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // The box's value is the user's: type it as a user would.
    if (auto* box = window.findChild<QAbstractSpinBox*>(QStringLiteral("spnPoints"))) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(points));
        QTest::keyClick(box, Qt::Key_Return);
    }
    window.feed(fill);
    QApplication::processEvents();
    std::vector<double> windowFrames;
    for (int f = 0; f < frames; ++f) {
        QByteArray chunk;
        for (int i = 0; i < linesPerFrame; ++i)
            chunk += line(series, ++n);
        const double start = bench::cpuMilliseconds();
        window.feed(chunk);
        window.Plot().Redraw_Timer();
        window.Plot().repaint();
        QApplication::processEvents();
        windowFrames.push_back(bench::cpuMilliseconds() - start);
    }
    const auto held = window.data().series().empty() ? 0 : window.data().series()[0].size();

    const Frames draw = summary(drawOnly), frame = summary(withLines), parse = summary(parseOnly),
                 shown = summary(windowFrames);
    std::printf("series: %d, points each: %d (window holds %zu), frames: %d, lines per frame: %d\n", series, points,
                std::size_t(held), frames, linesPerFrame);
    std::printf("                                      median      slowest   (CPU ms)\n");
    std::printf("lines in (parse and add):          %9.3f    %9.3f\n", parse.median, parse.slowest);
    std::printf("drawing into a %dx%d image:     %9.3f    %9.3f\n", image.width(), image.height(), draw.median,
                draw.slowest);
    std::printf("lines in and drawing:              %9.3f    %9.3f\n", frame.median, frame.slowest);
    std::printf("window frame (%dx%d, repaint):   %9.3f    %9.3f\n", window.width(), window.height(), shown.median,
                shown.slowest);
    std::printf("share of the UI thread at 30 frames a second: %.1f %%\n", shown.median * 30 / 10);
    return 0;
}
