/*
 * Pins the arithmetic that places ticks and labels on a graph's time and value axes, without
 * drawing anything. The time tests pass in a text measure of fixed width, so the gaps between
 * labels do not depend on a font. The value tests cover the number of ticks, their heights and the
 * place of the axis title.
 */
#include "plotting/axis_ticks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A font of 8 pixels per character.
int EightPerChar(const wxString& text)
{
    return 8 * static_cast<int>(text.length());
}

struct ExpectedTick
{
    int t;
    const char* label;
    // False for a tick that keeps its place but not its label; the layout still fills in the
    // label's text and width.
    bool labelled;
};

} // namespace

TEST(TimeTicks, PositionsAndLabels)
{
    struct Case
    {
        const char* why;
        int first, end, step, offset;
        int left, right;
        TimeLabelFormatter formatter;
        std::vector<ExpectedTick> ticks;
    };
    // Ticks fall where t + offset is a multiple of the step: 47127 is 13:05:27 and leaves 7 over
    // tens, so the first tick is at t = 3. That window has 5 pixels a second, so ticks are 50
    // apart while an 8-character label takes 64, and every other label is left out. In the window
    // from 23:00, ticks are 20 apart and "23:00" is 40 wide, so "2:00" is the next label with
    // room.
    const Case cases[] = {
        {"ten minutes from midnight in minutes; no tick at the window's end",
         0,
         600,
         60,
         0,
         40,
         1540,
         TimeLabelMinutes,
         {{0, "0", true},
          {60, "1", true},
          {120, "2", true},
          {180, "3", true},
          {240, "4", true},
          {300, "5", true},
          {360, "6", true},
          {420, "7", true},
          {480, "8", true},
          {540, "9", true}}},
        {"a minute from 13:05:27: ticks on round clock times, crowded labels left out",
         0,
         60,
         10,
         47127,
         40,
         340,
         TimeLabelSeconds,
         {{3, "13:05:30", true},
          {13, "13:05:40", false},
          {23, "13:05:50", true},
          {33, "13:06:00", false},
          {43, "13:06:10", true},
          {53, "13:06:20", false}}},
        {"the second after 23:59:59 is labelled 0; no formatter means the default",
         0,
         30,
         10,
         86390,
         40,
         1540,
         nullptr,
         {{0, "23:59:50", true}, {10, "0", true}, {20, "10", true}}},
        {"a window starting later keeps its ticks on the clock",
         1005,
         1125,
         60,
         0,
         40,
         1540,
         TimeLabelMinutes,
         {{1020, "17", true}, {1080, "18", true}}},
        {"a narrow label after a wide one keeps a space from it, as every label does",
         0,
         18000,
         3600,
         82800,
         40,
         140,
         TimeLabelMinutes,
         {{0, "23:00", true},
          {3600, "0", false},
          {7200, "1:00", false},
          {10800, "2:00", true},
          {14400, "3:00", false}}},
        {"a step of 0 gives no ticks instead of never ending",
         0,
         600,
         0,
         0,
         40,
         1540,
         TimeLabelMinutes,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<TimeTick> ticks = LayoutTimeTicks(c.first, c.end, c.step, c.offset, c.left,
                                                      c.right, c.formatter, EightPerChar);
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (size_t i = 0; i < ticks.size(); ++i) {
            SCOPED_TRACE(c.ticks[i].label);
            EXPECT_EQ(ticks[i].t, c.ticks[i].t);
            // Integer division cuts the position down: in the window from 1005 to 1125, t = 1020
            // gives 15 * 1500 / 120 = 187, so x is 227.
            EXPECT_EQ(ticks[i].x,
                      c.left + static_cast<int>((c.ticks[i].t - c.first) * (c.right - c.left) /
                                                (c.end - c.first)));
            EXPECT_EQ(ticks[i].label, c.ticks[i].label);
            EXPECT_EQ(ticks[i].labelWidth, EightPerChar(c.ticks[i].label));
            EXPECT_EQ(ticks[i].labelled, c.ticks[i].labelled);
        }
    }
}

TEST(TimeTicks, AWindowOfYearsGivesOneTickPerColumn)
{
    // 596,523 hourly ticks over 1500 pixels: each column is drawn once, and only the
    // labels that are drawn are made, with the space that keeps them apart.
    int labelsMade = 0;
    const auto width = [&](const wxString& text) {
        ++labelsMade;
        return EightPerChar(text);
    };
    // The last hourly tick is at 2147482800. Adding 3600 to it, or multiplying it by the width in
    // pixels, would overflow a 32-bit int.
    std::vector<TimeTick> ticks =
        LayoutTimeTicks(0, 2147483640, 3600, 0, 40, 1540, TimeLabelMinutes, width);
    ASSERT_FALSE(ticks.empty());
    EXPECT_LE(ticks.size(), 1501u);
    // One measurement for each tick kept and one for the space. Measuring the ticks that share a
    // column would make over half a million calls.
    EXPECT_EQ(labelsMade, static_cast<int>(ticks.size()) + 1);
    EXPECT_EQ(ticks[0].t, 0);
    EXPECT_TRUE(ticks[0].labelled);
    for (size_t i = 1; i < ticks.size(); ++i)
        ASSERT_GT(ticks[i].x, ticks[i - 1].x);
    EXPECT_LT(ticks.back().x, 1540);
}

TEST(ValueTicks, CountBelowTheMaximum)
{
    struct Case
    {
        const char* why;
        int min, max, step;
        int count;
    };
    // Ticks start at min and have to stay below max - 1. From 70 to 100 the limit is 99, so 70 to
    // 95 give 6 ticks; with a maximum of 101 the tick at 100 meets the limit and the count is
    // still 6.
    const Case cases[] = {
        {"SpO2: 70 to 95", 70, 100, 5, 6},
        {"pulse: 30 to 240", 30, 255, 15, 15},
        {"a tick on max - 1 is left out", 70, 101, 5, 6},
        {"a tick just below max - 1 stays", 0, 10, 5, 2},
        {"max - 1 a multiple of the step from min", 0, 11, 5, 2},
        {"a step of 0 gives no ticks", 70, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ValueTickCount(c.min, c.max, c.step), c.count);
    }
}

TEST(ValueTicks, CrowdedLabelsBecomeShortTicks)
{
    struct Case
    {
        const char* why;
        int top, bottom, row;
        std::vector<ValueTick> ticks;
    };
    // The rise from the bottom is cut to whole pixels: in the low plot 75 is 5 * 40 / 30 = 6 up,
    // so y is 54. With rows of 16, the tick at 80 is 13 from the label at 70 and too close, while
    // 85 is 20 from both that label and the top.
    const Case cases[] = {
        {"a tall plot labels every tick",
         20,
         620,
         16,
         {{70, 620, true},
          {75, 520, true},
          {80, 420, true},
          {85, 320, true},
          {90, 220, true},
          {95, 120, true}}},
        {"a low plot labels only ticks a row apart from the last label and the top",
         20,
         60,
         16,
         {{70, 60, true},
          {75, 54, false},
          {80, 47, false},
          {85, 40, true},
          {90, 34, false},
          {95, 27, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<ValueTick> ticks = LayoutValueTicks(70, 100, 5, c.top, c.bottom, c.row);
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (size_t i = 0; i < ticks.size(); ++i) {
            SCOPED_TRACE(c.ticks[i].value);
            EXPECT_EQ(ticks[i].value, c.ticks[i].value);
            EXPECT_EQ(ticks[i].y, c.ticks[i].y);
            EXPECT_EQ(ticks[i].labelled, c.ticks[i].labelled);
        }
    }
}

TEST(ValueTicks, TitleEndsInsideTheGraph)
{
    struct Case
    {
        const char* why;
        int labelX, titleWidth;
        int x;
    };
    // The title's last pixel may be 800 - 5 = 795. From 745 a width of 51 just reaches it, and a
    // width of 52 moves the title one pixel left. The right title ends there too: 716 + 80 - 1.
    const Case cases[] = {
        {"a title that fits stays at its labels", 5, 60, 5},
        {"ending exactly at the width less the margin stays", 745, 51, 745},
        {"one pixel more is pulled in", 745, 52, 744},
        {"the right title of an 800-pixel graph", 766, 80, 716},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(AxisTitleX(c.labelX, c.titleWidth, 5, 800), c.x);
    }
}
