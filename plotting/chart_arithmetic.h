#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CSessionData;

// The arithmetic of the report charts: where levels, samples, ticks and bars fall
// in a chart's rectangle. Coordinates are logical units of the page.

// The grid step of a value chart whose range spans |max - min|.
int32_t ReportGridStep(int32_t max, int32_t min);

// y of every level k = 0 .. max - min above `min` in a chart of height h whose
// bottom line is `bottom`, rounded to the nearest unit. An empty range has one level.
std::vector<int32_t> ChartLevelYs(int32_t bottom, int32_t h, int32_t max, int32_t min);

// x of sample i of n spread over the chart's width w from x, rounded.
int32_t ChartSampleX(int32_t x, int64_t i, int32_t w, int64_t n);

struct ChartPoint
{
    int32_t x;
    int32_t y;
};

// One stroke of a chart's trace: a line from `from` to `to` (a dot when they are
// the same point), grey when it draws an invalid value.
struct ChartStroke
{
    ChartPoint from;
    ChartPoint to;
    bool grey;
};

struct ChartGeometry
{
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
    int32_t max;
    int32_t min;
};

// The strokes of a chart's trace through `values`, in drawing order. A value
// greater than `threshold` is valid. Values are clamped to [min, max - 1], so that
// a value at the maximum lies on the line below the top edge.
// greyInvalid: every value joins the previous point, grey when it is invalid, and
// an invalid 0 keeps the previous height. Otherwise invalid values leave gaps and a
// valid value after a gap is a dot. Strokes within one pixel column of the same
// colour are merged, which paints the same pixels with far fewer lines.
// The chart's width stands for `span` samples, or one for each value when there are
// more values than that; samples past the last value are missing and leave the rest
// of the chart empty, so a window far longer than the recording costs no more than
// the recording.
std::vector<ChartStroke> ChartTrace(const ChartGeometry& chart, const std::vector<int32_t>& values,
                                    int32_t threshold, bool greyInvalid, int64_t span = 0);

// A tick of a report time axis and its clock label.
struct ReportTick
{
    int32_t x;
    std::string label;
};

// The ticks of an axis of `total` samples over (x, w) whose first sample lies
// `startSeconds` after midnight: one at every sample whose clock second is a
// multiple of `interval`. No ticks for an interval or total of 0 or less.
std::vector<ReportTick> ReportTimeTicks(int32_t x, int32_t w, int64_t total, int32_t interval,
                                        int64_t startSeconds);

// The label of clock second t (0 .. 86399) on an axis ticked every `interval`.
std::string ReportTimeLabel(int32_t t, int32_t interval);

// Seconds after midnight of a start text "MM/DD/YY HH:MM:SS"; a field that is not
// two digits counts as 0.
int32_t ReportStartOfDay(const std::string& startText);

// The tick interval of a trend strip of `span` samples: a 1-hour window is ticked
// every 10 minutes, a 10-minute window every 100 seconds.
int32_t TrendStripTickInterval(int64_t span);

// The top of the desaturation histogram for `events` events: 10 at least, then the
// next multiple of 10 up to 100 and of 100 above.
int32_t HistogramScale(int32_t events);

// The cumulative SpO2 curve: for v = 100, 99, ..., 30 the share in percent of the
// valid samples below 100% that lie below v; all 0 when there are none.
std::vector<int32_t> CumulativeSpO2Curve(const CSessionData& session);

// A bar of an event strip: from x, `width` units wide.
struct EventBar
{
    int32_t x;
    int32_t width;
};

// The bars of `spans` (first sample to length) on a strip of (x, w) that shows
// `total` samples from sample `offset`, cut to the strip.
std::vector<EventBar> EventStripBars(int32_t x, int32_t w, int64_t total,
                                     const std::map<int, int>& spans, int64_t offset);

// The samples [first, end) of one trend strip.
struct StripWindow
{
    uint32_t first;
    uint32_t end;
};

// The strips of Full Study page `page` (from 1): three windows of the view's span
// (windowLast - windowFirst) a page, counted from the recording's start, leaving
// out those that start at or after the last sample.
std::vector<StripWindow> FullStudyStrips(int32_t page, uint32_t windowFirst, uint32_t windowLast,
                                         uint32_t sampleCount);
