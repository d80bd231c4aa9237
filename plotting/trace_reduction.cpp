/*
 * Walks the points once, passing on lines between columns and merging runs within one column.
 */
#include "plotting/trace_reduction.h"

std::vector<TraceSegment> ColumnReducedSegments(const PlotPoint* points, const int* values, int n)
{
    std::vector<TraceSegment> out;
    int k = 1;
    while (k < n) {
        const PlotPoint start = points[k - 1];
        const bool invalid = values[k] < 0;
        if (points[k].x != start.x) {
            out.push_back({start, points[k], invalid});
            ++k;
            continue;
        }
        int low = start.y;
        int high = start.y;
        // The first pass always succeeds, so k advances. Heights 5, 9 and 2 in one column become
        // one line from 2 to 9.
        for (; k < n && points[k].x == start.x && (values[k] < 0) == invalid; ++k) {
            if (points[k].y < low)
                low = points[k].y;
            if (points[k].y > high)
                high = points[k].y;
        }
        out.push_back({{start.x, low}, {start.x, high}, invalid});
    }
    return out;
}
