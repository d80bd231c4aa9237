#pragma once

#include <vector>

struct PlotPoint
{
    int x;
    int y;
};

// One line of a trace. Invalid lines end on an invalid sample and are drawn grey.
struct TraceSegment
{
    PlotPoint from;
    PlotPoint to;
    bool invalid;
};

// The lines that draw the trace through points[0..n-1], in drawing order: line k
// joins point k - 1 to point k and is invalid when values[k] is negative.
//
// A long window puts dozens of points into one pixel column, and drawing each line
// costs far more than the picture needs. Consecutive lines that stay in one column
// and share their colour together cover the column from their lowest to their
// highest point, whatever their order, so they are replaced by the one line between
// those two points (a dot when they all lie on one point). Lines between columns and
// the order of the colour runs are kept, so the same pixels are painted in the same
// colours as when every line is drawn on its own.
std::vector<TraceSegment> ColumnReducedSegments(const PlotPoint* points, const int* values, int n);
