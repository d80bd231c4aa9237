/*
 * Checks the reduction of a trace to few lines when many points share a pixel column. Lines inside
 * a column merge into one vertical stroke per run of equal colour, while the line that leads to
 * the next column is kept. The helpers turn segments into a plain structure that can be compared
 * and printed.
 */
#include "plotting/trace_reduction.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Line
{
    int x0, y0, x1, y1;
    bool invalid;
    bool operator==(const Line& o) const
    {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1 && invalid == o.invalid;
    }
};

// GoogleTest uses this operator to print the lines when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Line& l)
{
    return out << "(" << l.x0 << "," << l.y0 << ")-(" << l.x1 << "," << l.y1 << ")"
               << (l.invalid ? " grey" : "");
}

std::vector<Line> Lines(const std::vector<TraceSegment>& segments)
{
    std::vector<Line> lines;
    for (const TraceSegment& s : segments)
        lines.push_back({s.from.x, s.from.y, s.to.x, s.to.y, s.invalid});
    return lines;
}

} // namespace

TEST(TraceReduction, OneLinePerColumnAndColourRun)
{
    struct Case
    {
        const char* why;
        std::vector<PlotPoint> points;
        std::vector<int> values; // sign only: negative ends a grey line
        std::vector<Line> lines;
    };
    // The value at a line's end point decides its colour. In the fourth case the points at x = 10
    // reach from 2 to 9 and become one stroke, and the line onward still starts at the last point,
    // y = 7. In the fifth, the -91 makes a grey line of no length, which splits the stroke into
    // three runs.
    const Case cases[] = {
        {"no points, no lines", {}, {}, {}},
        {"a single point has no line", {{10, 5}}, {90}, {}},
        {"lines between columns are kept as they are",
         {{10, 5}, {12, 9}, {14, 2}},
         {90, 91, -91},
         {{10, 5, 12, 9, false}, {12, 9, 14, 2, true}}},
        {"a column's lines become its lowest to its highest point",
         {{10, 5}, {10, 9}, {10, 2}, {10, 7}, {11, 4}},
         {90, 91, 92, 93, 94},
         {{10, 2, 10, 9, false}, {10, 7, 11, 4, false}}},
        {"a change of colour in a column starts a new run",
         {{10, 5}, {10, 9}, {10, 9}, {10, 3}, {10, 6}},
         {90, 91, -91, 92, 93},
         {{10, 5, 10, 9, false}, {10, 9, 10, 9, true}, {10, 3, 10, 9, false}}},
        {"lines of no length leave a dot",
         {{10, 5}, {10, 5}, {10, 5}, {11, 5}},
         {90, 90, 90, 90},
         {{10, 5, 10, 5, false}, {10, 5, 11, 5, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Lines(ColumnReducedSegments(c.points.data(), c.values.data(),
                                              static_cast<int>(c.points.size()))),
                  c.lines);
    }
}

TEST(TraceReduction, ADayInFifteenHundredColumnsNeedsAFewLinesPerColumn)
{
    const int span = 86400;
    // The standard fixes the sequence of mt19937 for a given seed, so the points are the same on
    // every platform.
    std::mt19937 random(3);
    std::vector<PlotPoint> points;
    std::vector<int> values;
    for (int k = 0; k <= span; ++k) {
        // x runs from 40 to 1540, which is 1501 columns with about 58 points in each.
        points.push_back({40 + 1500 * k / span, 100 + static_cast<int>(random() % 600)});
        values.push_back(random() % 50 == 0 ? -90 : 90);
    }
    std::vector<TraceSegment> lines = ColumnReducedSegments(points.data(), values.data(), span + 1);
    // Per column: the lines of each colour run and the line into the next column.
    EXPECT_LT(lines.size(), 1501u * 6);
    // Joining 1501 columns takes 1500 lines before any stroke within a column is counted.
    EXPECT_GT(lines.size(), 1500u);
}
