// The plotter's parser over any bytes cut into any chunks: the lines are those of the bytes fed
// whole, every value is finite and named, no name comes twice in a line, and the data they make
// stays within its bounds (series, points, the minimum and maximum of what is held).

#include "Check.h"
#include "serial/logic/PlotData.h"
#include "serial/logic/PlotParser.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::size_t points = input.ConsumeIntegralInRange<std::size_t>(1, 64);
    std::vector<std::string> chunks;
    std::string whole;
    while (input.remaining_bytes() > 0) {
        chunks.push_back(input.ConsumeRandomLengthString(64));
        whole += chunks.back();
    }

    serial::PlotParser parser;
    std::vector<std::vector<serial::PlotValue>> lines;
    for (const std::string& chunk : chunks)
        for (auto& line : parser.feed(chunk))
            lines.push_back(std::move(line));
    serial::PlotParser once;
    FUZZ_CHECK(once.feed(whole) == lines);

    serial::PlotData plot(points);
    for (const auto& line : lines) {
        FUZZ_CHECK(!line.empty());
        for (std::size_t i = 0; i < line.size(); ++i) {
            FUZZ_CHECK(std::isfinite(line[i].value));
            FUZZ_CHECK(!line[i].name.empty());
            for (std::size_t j = 0; j < i; ++j)
                FUZZ_CHECK(line[j].name != line[i].name);
        }
        plot.addLine(line);
    }
    FUZZ_CHECK(plot.lineCount() == std::int64_t(lines.size()));
    FUZZ_CHECK(plot.series().size() <= serial::PlotData::MaxSeries);
    for (const serial::PlotSeries& series : plot.series()) {
        FUZZ_CHECK(series.size() <= points);
        std::vector<double> ys;
        for (std::size_t i = 0; i < series.size(); ++i) {
            FUZZ_CHECK(i == 0 || series.at(i - 1).x < series.at(i).x);
            ys.push_back(series.at(i).y);
        }
        if (!ys.empty()) {
            FUZZ_CHECK(series.minimum() == *std::min_element(ys.begin(), ys.end()));
            FUZZ_CHECK(series.maximum() == *std::max_element(ys.begin(), ys.end()));
        }
    }
    const std::string csv = plot.csv();
    FUZZ_CHECK(csv.size() >= 6 && csv.compare(csv.size() - 2, 2, "\r\n") == 0);
    return 0;
}
