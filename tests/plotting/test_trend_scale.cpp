/*
 * Checks the conversions between a plot's pixels and its values, points and clock times. Two
 * functions lead from data to pixels and truncate; the ones leading back from a pixel round to the
 * nearest and cope with positions outside the plot. The tests share one plot rectangle, in which y
 * grows downwards.
 */
#include "plotting/trend_scale.h"

#include <gtest/gtest.h>

// A plot of 100 rows (20..120) and 1500 columns (40..1540).
constexpr int kTop = 20;
constexpr int kBottom = 120;
constexpr int kLeft = 40;
constexpr int kRight = 1540;

TEST(TrendScale, ValueToY)
{
    struct Case
    {
        const char* why;
        int value, min, max;
        int y;
    };
    // The height is the share of the range times 100 rows, taken from the bottom: 71 gives 1 * 100
    // / 30 = 3.3, cut to 3, so y is 120 - 3 = 117. On the pulse axis 113 * 100 / 225 = 50.2 gives
    // 70.
    const Case cases[] = {
        {"the maximum is the top row", 100, 70, 100, kTop},
        {"the minimum is the bottom row", 70, 70, 100, kBottom},
        {"halfway", 85, 70, 100, 70},
        {"a held invalid value is plotted at its magnitude", -85, 70, 100, 70},
        {"the fraction of a row is truncated", 71, 70, 100, 117},
        {"pulse axis: 113 of 225 units over 100 rows", 143, 30, 255, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ValueToY(c.value, c.min, c.max, kTop, kBottom), c.y);
    }
}

TEST(TrendScale, PointToX)
{
    struct Case
    {
        const char* why;
        int64_t k;
        int span;
        int x;
    };
    // In the last case the product 1999999999 * 1500 is about 3 * 10^12, so it needs 64 bits. The
    // quotient of just under 1500 is cut to 1499, and 40 + 1499 = 1539.
    const Case cases[] = {
        {"point 0 is the left edge", 0, 600, kLeft},
        {"point span is the right edge", 600, 600, kRight},
        {"2.5 columns per point, truncated", 1, 600, 42},
        {"a day's window", 43200, 86400, 790},
        {"a window longer than the product fits in 32 bits", 1999999999, 2000000000, 1539},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(PointToX(c.k, c.span, kLeft, kRight), c.x);
    }
}

TEST(TrendScale, LevelAtY)
{
    struct Case
    {
        const char* why;
        int y, min, max, top, bottom;
        int level;
    };
    // Row 72 is 48 rows above the bottom: 70 + 48 * 30 / 100 = 84.4, rounded to 84. With top equal
    // to bottom there is no height to divide by, so the result is the minimum on that row and the
    // maximum above it.
    const Case cases[] = {
        {"halfway on the pulse axis: 142.5 rounds to 143", 70, 30, 255, kTop, kBottom, 143},
        {"above the plot is kept at the maximum", 0, 70, 100, kTop, kBottom, 100},
        {"below the plot is kept at the minimum", 200, 70, 100, kTop, kBottom, 70},
        {"the top row is the maximum", kTop, 70, 100, kTop, kBottom, 100},
        {"just under a half rounds down", 72, 70, 100, kTop, kBottom, 84},
        {"a plot of no height, on its row", 50, 70, 100, 50, 50, 70},
        {"a plot of no height, above it", 40, 70, 100, 50, 50, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(LevelAtY(c.y, c.min, c.max, c.top, c.bottom), c.level);
    }
}

TEST(TrendScale, PointAndSampleUnderX)
{
    struct Case
    {
        const char* why;
        int x;
        int index;  // PointIndexAtX, for x inside the plot
        int sample; // SampleAtX with window start 1000 and 400 plotted values
    };
    // At x = 42, two columns of 1500 over 600 points are 0.8, which rounds to point 1. Inside the
    // plot the sample may lie past the 400 plotted values, as 1600 does; from the right edge on it
    // is 1000 + 400.
    const Case cases[] = {
        {"0.4 of a point rounds down", 41, 0, 1000},
        {"0.8 of a point rounds up", 42, 1, 1001},
        {"599.6 rounds to the last point", 1539, 600, 1600},
        {"the left edge is the window start", kLeft, 0, 1000},
        {"left of the plot is the window start", 5, -1, 1000},
        {"the right edge is one past the last plotted value", kRight, -1, 1400},
        {"right of the plot likewise", 1590, -1, 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // An index of -1 marks an x for which PointIndexAtX is not called.
        if (c.index >= 0) {
            EXPECT_EQ(PointIndexAtX(c.x, 600, kLeft, kRight), c.index);
        }
        EXPECT_EQ(SampleAtX(c.x, 1000, 400, 600, kLeft, kRight), c.sample);
    }
}

TEST(TrendScale, ClockSecondWrapsAtMidnight)
{
    EXPECT_EQ(ClockSecond(0, 47127), 47127);
    EXPECT_EQ(ClockSecond(9, 86390), 86399);
    EXPECT_EQ(ClockSecond(10, 86390), 0);
    EXPECT_EQ(ClockSecond(86400 * 3 + 5, 0), 5);
    // In C++ the remainder of -1 is -1, so a position before midnight needs a day added to reach
    // 86399.
    EXPECT_EQ(ClockSecond(-1, 0), 86399);
}
