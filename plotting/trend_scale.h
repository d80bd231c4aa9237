#pragma once

#include <cstdint>

// The arithmetic between a trend graph's samples and values and its pixels. The plot
// rectangle runs from left to right and from top to bottom, edges included; a window
// of `span` samples has span + 1 points, point 0 on the left edge and point span on
// the right edge.

// y of a value on an axis from `min` (bottom) to `max` (top). A held invalid value is
// stored negative and plotted at its magnitude.
int ValueToY(int value, int min, int max, int top, int bottom);

// x of point k.
int PointToX(int64_t k, int span, int left, int right);

// The axis level under y: rounded to the nearest unit (halves away from the bottom)
// and kept within [min, max].
int LevelAtY(int y, int min, int max, int top, int bottom);

// The point index under x, for left < x < right, rounded to the nearest point.
int PointIndexAtX(int x, int span, int left, int right);

// The sample index under x: the window start left of the plot, one past the last of
// the `plotted` values right of it.
int SampleAtX(int x, int windowFirst, int plotted, int span, int left, int right);

// Seconds after midnight of sample `index` of a recording that started `timeOffset`
// seconds after midnight.
int ClockSecond(int64_t index, int timeOffset);
