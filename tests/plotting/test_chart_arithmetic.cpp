/*
 * Pins the numbers behind the report's charts: grid steps, strip windows, time labels, traces,
 * event bars and the cumulative SpO2 curve, and then the check of graph ranges. The inputs are
 * small enough to work out by hand. A chart is given as left, top, width, height, maximum and
 * minimum. Strip windows are half-open, so one strip ends where the next begins.
 */
#include "data/session_data.h"
#include "plotting/chart_arithmetic.h"
#include "plotting/graph_ranges.h"
#include "tests/support/session_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ChartArithmetic, GridStepFollowsTheRange)
{
    // The size of the range picks the step, and it changes between 29 and 30: 100..71 still gets
    // 5, 100..70 gets 10.
    const struct
    {
        const char* why;
        int max, min, step;
    } cases[] = {
        {"100..70, the initial SpO2 range", 100, 70, 10},
        {"100..80", 100, 80, 5},
        {"29 wide is still fine-grained", 100, 71, 5},
        {"120..50, the initial pulse range", 120, 50, 10},
        {"100 wide", 150, 50, 20},
        {"200 wide", 250, 50, 50},
        {"reversed ranges measure their size", 70, 100, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ReportGridStep(c.max, c.min), c.step);
    }
}

TEST(ChartArithmetic, HistogramScale)
{
    // A count equal to the scale still fits, so 10 stays at 10 and 11 goes up to 20. No events
    // still give a scale of 10.
    const struct
    {
        int events, scale;
    } cases[] = {{0, 10}, {10, 10}, {11, 20}, {100, 100}, {101, 200}, {150, 200}, {200, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(HistogramScale(c.events), c.scale) << c.events << " events";
}

TEST(ChartArithmetic, FullStudyStripsStopAtTheRecordingsEnd)
{
    // Page 2 of 3000 samples at a 600-sample window: 1800, 2400 and 3000; the third
    // starts after the last sample.
    const std::vector<StripWindow> strips = FullStudyStrips(2, 1200, 1800, 3000);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].first, 1800u);
    EXPECT_EQ(strips[0].end, 2400u);
    EXPECT_EQ(strips[1].first, 2400u);
    EXPECT_EQ(strips[1].end, 3000u);
    // A strip of one sample draws nothing: it starts at the last sample.
    EXPECT_EQ(FullStudyStrips(1, 0, 1000, 2001).size(), 2u);
    EXPECT_TRUE(FullStudyStrips(1, 5, 5, 2000).empty());
}

TEST(ChartArithmetic, SummaryHoursOfARecordingFromHalfPastEleven)
{
    const int32_t start = ReportStartOfDay("01/02/24 23:30:00");
    EXPECT_EQ(start, 23 * 3600 + 30 * 60);
    const std::vector<ReportTick> ticks = ReportTimeTicks(0, 7200, 7200, 3600, start);
    // The first full hour is midnight, 1800 seconds after 23:30. With 7200 seconds on 7200 units x
    // equals the seconds, and the hour starts again at 00.
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].label, "00");
    EXPECT_EQ(ticks[0].x, 1800);
    EXPECT_EQ(ticks[1].label, "01");
    EXPECT_EQ(ticks[1].x, 5400);
}

TEST(ChartArithmetic, TimeLabels)
{
    // The tick spacing decides how much of the time is written: 3600 gives the hour, 600 adds
    // minutes and 100 adds seconds, so 3700 becomes 01:01:40.
    EXPECT_EQ(ReportTimeLabel(3600, 3600), "01");
    EXPECT_EQ(ReportTimeLabel(3600, 600), "01:00");
    EXPECT_EQ(ReportTimeLabel(3700, 100), "01:01:40");
    EXPECT_EQ(TrendStripTickInterval(3600), 600);
    EXPECT_EQ(TrendStripTickInterval(600), 100);
    EXPECT_TRUE(ReportTimeTicks(0, 100, 600, 0, 0).empty());
    EXPECT_EQ(ReportStartOfDay("garbage"), 0);
    // An unreadable hour counts as 0 while the minutes and seconds still count.
    EXPECT_EQ(ReportStartOfDay("01/02/24 1x:05:07"), 5 * 60 + 7);
}

TEST(ChartArithmetic, LevelsAndTheValueAtTheMaximum)
{
    const std::vector<int32_t> ys = ChartLevelYs(299, 300, 100, 70);
    // Both ends have a level, so 70..100 gives 31 of them, 10 units apart. The topmost is 299 - 30
    // * 10 = -1, one unit above the chart, so the trace below has to put 100 on the line of 99, at
    // y = 9.
    ASSERT_EQ(ys.size(), 31u);
    EXPECT_EQ(ys[0], 299);
    EXPECT_EQ(ys[30], -1);
    EXPECT_EQ(ys[15], 149);

    // A value of 100 on a chart up to 100 lies on the line of 99, like 99 itself.
    const ChartGeometry chart{0, 0, 100, 300, 100, 70};
    const std::vector<ChartStroke> strokes = ChartTrace(chart, {99, 100, 100, 99}, 0, false);
    for (const ChartStroke& s : strokes) {
        if (s.to.x > 0) {
            EXPECT_EQ(s.to.y, ys[29]);
        }
    }
}

TEST(ChartArithmetic, InvalidValuesLeaveGapsOrGreyFlatLines)
{
    // One level is one unit high here, so a value of 50 lies at y = 50. Eight values over 40 units
    // stand 5 apart: the second run starts at 4 * 5 = 20 and the last value is at 35.
    const ChartGeometry chart{0, 0, 40, 101, 100, 0};
    const std::vector<int32_t> values = {50, 50, 0, 0, 60, 60, 60, 60};
    // Gaps: two runs of valid values, the second from its first point on.
    const std::vector<ChartStroke> gaps = ChartTrace(chart, values, 0, false);
    for (const ChartStroke& s : gaps)
        EXPECT_FALSE(s.grey);
    ASSERT_FALSE(gaps.empty());
    EXPECT_EQ(gaps.back().to.x, 35);
    EXPECT_EQ(gaps[1].from.x, 20);

    // Grey: the zeros keep the height of 50 and are drawn grey.
    const std::vector<ChartStroke> grey = ChartTrace(chart, values, 0, true);
    int greyStrokes = 0;
    for (const ChartStroke& s : grey) {
        if (s.grey) {
            ++greyStrokes;
            EXPECT_EQ(s.from.y, 50);
            EXPECT_EQ(s.to.y, 50);
        }
    }
    EXPECT_EQ(greyStrokes, 2);
}

TEST(ChartArithmetic, SamplesPastTheValuesAreMissing)
{
    // A strip whose window runs past the recording's end: the samples past it draw
    // exactly what zeros (invalid values) would, without being held.
    const ChartGeometry chart{100, 0, 1000, 101, 100, 0};
    const std::vector<int32_t> recorded = {50, 52, 0, 60, 61, 63, 90, 20, 21};
    std::vector<int32_t> padded = recorded;
    padded.resize(40, 0);
    // The sizes are compared first because std::equal, given no end for b, reads as many strokes
    // from b as a has.
    auto same = [](const std::vector<ChartStroke>& a, const std::vector<ChartStroke>& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](const auto& p, const auto& q) {
                   return p.from.x == q.from.x && p.from.y == q.from.y && p.to.x == q.to.x &&
                          p.to.y == q.to.y && p.grey == q.grey;
               });
    };
    EXPECT_TRUE(
        same(ChartTrace(chart, recorded, 0, false, 40), ChartTrace(chart, padded, 0, false)));
    EXPECT_TRUE(
        same(ChartTrace(chart, recorded, 0, false, 3), ChartTrace(chart, recorded, 0, false)))
        << "a span shorter than the values takes one sample a value";

    // The longest window of the 32-bit span puts the recording in the chart's
    // first column.
    const std::vector<ChartStroke> squeezed = ChartTrace(chart, recorded, 0, false, 0x7FFFFFFF);
    ASSERT_FALSE(squeezed.empty());
    // Even the ninth value is at 8 * 1000 / 0x7FFFFFFF, which is 0 in whole units, so x stays at
    // the chart's left edge.
    for (const ChartStroke& s : squeezed) {
        EXPECT_EQ(s.from.x, 100);
        EXPECT_EQ(s.to.x, 100);
    }
}

TEST(ChartArithmetic, EventBarsAreCutToTheStrip)
{
    // A strip of 100 units for samples [1000, 2000).
    const std::map<int, int> spans = {{900, 200}, {1500, 10}, {1950, 200}, {2100, 10}};
    // The map leads from an event's first sample to its length, and ten samples make one unit. The
    // event from 900 ends at 1100, which leaves 10 units inside the strip. The one from 1950
    // starts at 95 and is cut to end at 99, and the one from 2100 starts past the strip and gets
    // no bar.
    const std::vector<EventBar> bars = EventStripBars(0, 100, 1000, spans, 1000);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].x, 0); // began before the strip
    EXPECT_EQ(bars[0].width, 10);
    EXPECT_EQ(bars[1].x, 50);
    EXPECT_EQ(bars[1].width, 1);
    EXPECT_EQ(bars[2].x, 95); // runs past the strip's right edge
    EXPECT_EQ(bars[2].width, 4);
    EXPECT_TRUE(EventStripBars(0, 100, 0, spans, 0).empty());
}

TEST(ChartArithmetic, CumulativeCurve)
{
    auto session = std::make_unique<CSessionData>();
    std::vector<Sample> samples;
    for (int i = 0; i < 100; ++i)
        samples.push_back({70, static_cast<uint8_t>(i < 50 ? 95 : 85)});
    FillSession(*session, samples);
    session->RunAnalysis(AnalysisCriteria());
    const std::vector<int32_t> curve = CumulativeSpO2Curve(*session);
    // Entry i is the percentage of samples strictly below 100 - i, down to 30 at entry 70. Half
    // the samples are 85, so entry 5 is 50, and entry 15 is 0 because 85 is not below itself.
    ASSERT_EQ(curve.size(), 71u);
    EXPECT_EQ(curve[0], 100); // below 100
    EXPECT_EQ(curve[5], 50);  // below 95
    EXPECT_EQ(curve[15], 0);  // below 85
    auto empty = std::make_unique<CSessionData>();
    // A session without samples has to give zeros, though there is no total to divide by.
    for (int32_t v : CumulativeSpO2Curve(*empty))
        EXPECT_EQ(v, 0);
}

TEST(GraphRangeCheck, AcceptsWhatGraphSettingAccepts)
{
    const struct
    {
        const char* why;
        // SpO2 maximum and minimum, then pulse maximum and minimum. A maximum has to lie above its
        // minimum, so 90/90 fails although both are within their limits.
        std::array<int32_t, 4> ranges;
        bool valid;
    } cases[] = {
        {"the initial ranges", {100, 70, 120, 50}, true},
        {"the widest ranges", {100, 0, 350, 0}, true},
        {"SpO2 maximum 101", {101, 70, 120, 50}, false},
        {"SpO2 minimum 100", {100, 100, 120, 50}, false},
        {"SpO2 90/90", {90, 90, 120, 50}, false},
        {"pulse 60/80", {100, 70, 60, 80}, false},
        {"pulse maximum 351", {100, 70, 351, 50}, false},
        {"SpO2 maximum 0", {0, 0, 120, 50}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ValidGraphRanges(c.ranges), c.valid);
    }
}
