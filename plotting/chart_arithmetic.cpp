/*
 * Turns sample values, clock times and event spans into the coordinates, strokes and labels of the
 * report charts. A trace passes through three steps: ChartTrace gives every value a point and a
 * validity flag, with heights from ChartLevelYs and x from ChartSampleX, and AppendReduced then
 * has the points merged by pixel column. The time axis goes from ReportTimeTicks to
 * ReportTimeLabel. The functions share no state, so they may be called in any order.
 */
#include "plotting/chart_arithmetic.h"
#include "data/session_data.h"
#include "plotting/trace_reduction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    return std::min(std::max(value, low), high);
}

int32_t Round(double value)
{
    return static_cast<int32_t>(std::lround(value));
}

// The flags are 1 for valid and -1 for invalid, parallel to the points. A single point has no
// neighbour to form a segment with, so it becomes a stroke whose two ends coincide, which stands
// for a dot.
void AppendReduced(std::vector<ChartStroke>& out, const std::vector<PlotPoint>& points,
                   const std::vector<int>& flags, size_t from, size_t count)
{
    if (count == 1) {
        const ChartPoint p{points[from].x, points[from].y};
        out.push_back({p, p, flags[from] < 0});
        return;
    }
    for (const TraceSegment& s :
         ColumnReducedSegments(points.data() + from, flags.data() + from, static_cast<int>(count)))
        out.push_back({{s.from.x, s.from.y}, {s.to.x, s.to.y}, s.invalid});
}

} // namespace

int32_t ReportGridStep(int32_t max, int32_t min)
{
    // Widened before subtracting, because the difference of two int32_t values may not fit in one.
    // The limits below end just short of round numbers: a span of 29 gets step 5, a span of 30
    // gets step 10.
    const int64_t d = std::llabs(static_cast<int64_t>(max) - min);
    if (d <= 29)
        return 5;
    if (d <= 99)
        return 10;
    if (d <= 199)
        return 20;
    return 50;
}

std::vector<int32_t> ChartLevelYs(int32_t bottom, int32_t h, int32_t max, int32_t min)
{
    if (max <= min)
        return {bottom};
    // Both ends of the range are levels, hence the + 1. With bottom 199, h 100 and the range 50 ..
    // 100 there are 51 levels, and k = 25 lies at 199 - 50 = 149.
    std::vector<int32_t> ys(static_cast<size_t>(max - min) + 1);
    for (int32_t k = 0; k <= max - min; ++k)
        ys[k] = Round(bottom - static_cast<double>(k) * h / (max - min));
    return ys;
}

int32_t ChartSampleX(int32_t x, int64_t i, int32_t w, int64_t n)
{
    return n <= 0 ? x : Round(x + static_cast<double>(i) * w / n);
}

std::vector<ChartStroke> ChartTrace(const ChartGeometry& chart, const std::vector<int32_t>& values,
                                    int32_t threshold, bool greyInvalid, int64_t span)
{
    std::vector<ChartStroke> out;
    const size_t n = values.size();
    if (n == 0 || chart.max <= chart.min)
        return out;
    // The larger of the two keeps every value inside the chart's width. With a span of 600 and 300
    // values, the trace ends just before the middle.
    const int64_t samples = std::max(span, static_cast<int64_t>(n));
    const int32_t bottom = chart.y + chart.h - 1;
    const std::vector<int32_t> ys = ChartLevelYs(bottom, chart.h, chart.max, chart.min);

    std::vector<PlotPoint> points(n);
    std::vector<int> flags(n);
    const int32_t first = Clamp(values[0], chart.min, chart.max);
    points[0] = {chart.x, Round(bottom - static_cast<double>(first - chart.min) * chart.h /
                                             (chart.max - chart.min))};
    flags[0] = values[0] > threshold ? 1 : -1;
    for (size_t i = 1; i < n; ++i) {
        const int32_t v = values[i];
        const bool valid = v > threshold;
        // The index stays within `ys` for any value. Level max - min would lie at bottom - h =
        // chart.y - 1, one unit above the rectangle, so the loop stops one level lower.
        int32_t y = ys[Clamp(v, chart.min, chart.max - 1) - chart.min];
        // A dropout runs on level instead of plunging to the bottom. The held height is itself a
        // point, so a run of zeros passes it along; an invalid value other than 0 keeps its own
        // level.
        if (greyInvalid && !valid && v == 0)
            y = points[i - 1].y;
        points[i] = {ChartSampleX(chart.x, static_cast<int64_t>(i), chart.w, samples), y};
        flags[i] = valid ? 1 : -1;
    }

    if (greyInvalid) {
        if (n > 1)
            AppendReduced(out, points, flags, 0, n);
        return out;
    }
    // Runs of valid values, each a line of its own.
    size_t i = 0;
    // Flags 1, 1, -1, 1 give the runs [0, 2), a line, and [3, 4), a dot. Since a run holds valid
    // points alone, none of its strokes is grey.
    while (i < n) {
        if (flags[i] < 0) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < n && flags[end] > 0)
            ++end;
        AppendReduced(out, points, flags, i, end - i);
        i = end;
    }
    return out;
}

std::vector<ReportTick> ReportTimeTicks(int32_t x, int32_t w, int64_t total, int32_t interval,
                                        int64_t startSeconds)
{
    std::vector<ReportTick> ticks;
    if (interval <= 0 || total <= 0)
        return ticks;
    // `%` keeps the sign of its left operand, so the remainder is folded into 0 .. interval - 1
    // for a negative start too. From 23:30 (84600) with interval 3600, start is 1800 and the first
    // tick is sample 1800, labelled "00" after the wrap at midnight. The outer `% interval` of the
    // loop's start puts a tick on sample 0 when start is 0.
    const int64_t start = ((startSeconds % interval) + interval) % interval;
    for (int64_t i = (interval - start) % interval; i < total; i += interval) {
        const int64_t t = ((i + startSeconds) % 86400 + 86400) % 86400;
        ticks.push_back({static_cast<int32_t>(x + i * w / total),
                         ReportTimeLabel(static_cast<int32_t>(t), interval)});
    }
    return ticks;
}

std::string ReportTimeLabel(int32_t t, int32_t interval)
{
    char text[16];
    // The interval decides whether a full hour may drop its minutes: 7200 is "02" on an hourly
    // axis but "02:00" on a 10-minute one. With interval 100, 7300 needs its seconds: "02:01:40".
    if (t % 3600 == 0 && interval % 3600 == 0)
        std::snprintf(text, sizeof text, "%02d", t / 3600);
    else if (t % 60 == 0)
        std::snprintf(text, sizeof text, "%02d:%02d", t / 3600, t % 3600 / 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, t % 3600 / 60, t % 60);
    return text;
}

int32_t ReportStartOfDay(const std::string& startText)
{
    auto field = [&startText](size_t at) {
        if (startText.size() < at + 2)
            return 0;
        const char a = startText[at];
        const char b = startText[at + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9')
            return 0;
        return (a - '0') * 10 + (b - '0');
    };
    // The offsets are the fixed columns of HH, MM and SS; the separators are not looked at.
    // "03/14/26 23:30:00" gives 23 * 3600 + 30 * 60 = 84600.
    return field(9) * 3600 + field(12) * 60 + field(15);
}

int32_t TrendStripTickInterval(int64_t span)
{
    // Dividing first counts whole minutes only. A span below 60 gives 0, for which ReportTimeTicks
    // returns no ticks.
    return static_cast<int32_t>(span / 60 * 10);
}

int32_t HistogramScale(int32_t events)
{
    if (events <= 10)
        return 10;
    // Adding one less than the step rounds up but leaves exact multiples alone: 11 gives 20, 100
    // stays 100, and 101 gives 200 below.
    if (events <= 100)
        return (events + 9) / 10 * 10;
    return (events + 99) / 100 * 100;
}

std::vector<int32_t> CumulativeSpO2Curve(const CSessionData& session)
{
    const SessionAnalysis& analysis = session.Analysis();
    const int64_t all = analysis.CountSpO2Below(100);
    std::vector<int32_t> curve;
    for (int v = 100; v >= 30; --v)
        curve.push_back(all == 0 ? 0
                                 : static_cast<int32_t>(analysis.CountSpO2Below(v) * 100 / all));
    return curve;
}

std::vector<EventBar> EventStripBars(int32_t x, int32_t w, int64_t total,
                                     const std::map<int, int>& spans, int64_t offset)
{
    std::vector<EventBar> bars;
    if (total <= 0)
        return bars;
    const int64_t right = static_cast<int64_t>(x) + w - 1;
    for (const auto& [first, length] : spans) {
        const int64_t x1 = x + (first - offset) * w / total;
        // The map is ordered by first sample, so once a bar starts at or past the right end, the
        // later ones do too. A bar that ends before the left edge is only skipped, as later ones
        // may still show. With x 100, w and total 600 and offset 1200, a span of 30 from 1190 runs
        // from 90 to 120 and is cut to 100, 20 wide.
        if (x1 >= right)
            break;
        const int64_t x2 = x1 + static_cast<int64_t>(length) * w / total;
        if (x2 <= x)
            continue;
        const int64_t from = std::max<int64_t>(x1, x);
        const int64_t to = std::min(x2, right);
        bars.push_back({static_cast<int32_t>(from), static_cast<int32_t>(to - from)});
    }
    return bars;
}

std::vector<StripWindow> FullStudyStrips(int32_t page, uint32_t windowFirst, uint32_t windowLast,
                                         uint32_t sampleCount)
{
    std::vector<StripWindow> strips;
    if (windowLast <= windowFirst || page < 1)
        return strips;
    const uint64_t w = windowLast - windowFirst;
    for (uint64_t k = 0; k < 3; ++k) {
        // Computed in 64 bits, since a late page can start beyond the range of uint32_t. Page 2 of
        // a 600-sample window starts its strips at 1800, 2400 and 3000. The end is not cut to the
        // recording, so the last strip keeps its full span.
        const uint64_t s = 3 * w * static_cast<uint64_t>(page - 1) + k * w;
        if (s + 1 >= sampleCount)
            break;
        strips.push_back({static_cast<uint32_t>(s),
                          static_cast<uint32_t>(std::min<uint64_t>(s + w, UINT32_MAX))});
    }
    return strips;
}
