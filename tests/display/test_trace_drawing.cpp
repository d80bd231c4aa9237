/*
 * Checks that the segments ColumnReducedSegments picks paint the same bitmap as one segment per
 * pair of neighbouring points. Synthetic traces go once through the reduction and once through
 * EveryLine, Render draws both lists with the same pens, and the two images must be the same.
 * Pixel counts on the unreduced image make sure that there is something to compare.
 */
#include "display/trace_drawing.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/pen.h>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
const wxColour kTrace(0, 200, 0);
const wxColour kGrey(128, 128, 128);

struct Trace
{
    std::vector<PlotPoint> points;
    std::vector<int> values;
};

// `span` samples across the columns 40..1540 and rows 50..850; `level` gives the
// value of sample k (0..1), negative for an invalid one.
template <typename Level> Trace MakeTrace(int span, Level level)
{
    Trace trace;
    for (int k = 0; k <= span; ++k) {
        double v = level(k);
        // The row comes from |v|, so an invalid sample keeps its place and differs only in the
        // sign of its value: -0.4 and 0.4 both give row 850 - 320 = 530.
        trace.points.push_back({40 + 1500 * k / span, 850 - static_cast<int>(800 * std::abs(v))});
        trace.values.push_back(v < 0 ? -1 : 1);
    }
    return trace;
}

std::vector<TraceSegment> EveryLine(const Trace& trace)
{
    std::vector<TraceSegment> lines;
    // Starts at 1 because a segment ends at point k, whose value decides whether it is drawn as
    // invalid.
    for (size_t k = 1; k < trace.points.size(); ++k)
        lines.push_back({trace.points[k - 1], trace.points[k], trace.values[k] < 0});
    return lines;
}

wxBitmap Render(const std::vector<TraceSegment>& lines, int penWidth)
{
    wxBitmap bitmap(kWidth, kHeight);
    wxMemoryDC dc(bitmap);
    UseAliasedLines(dc);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    DrawTraceSegments(dc, lines, wxPen(kTrace, penWidth), wxPen(kGrey, penWidth));
    // Takes the bitmap out of the DC before it is handed back and converted to an image.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

int CountPixels(const wxImage& image, const wxColour& colour)
{
    const unsigned char* rgb = image.GetData();
    const int pixels = image.GetWidth() * image.GetHeight();
    int count = 0;
    for (int i = 0; i < pixels; ++i, rgb += 3)
        count += rgb[0] == colour.Red() && rgb[1] == colour.Green() && rgb[2] == colour.Blue();
    return count;
}

} // namespace

TEST(TraceDrawing, ColumnReductionPaintsTheSamePixelsAsEveryLine)
{
    // A fixed seed gives the same samples in each run, so a failure can be repeated.
    std::mt19937 random(11);
    auto noise = [&random](int range) { return static_cast<int>(random() % range); };
    struct Case
    {
        const char* why;
        Trace trace;
        int penWidth;
    };
    // 86401 points on 1501 columns are about 57 a column, 3601 only two or three.
    const Case cases[] = {
        {"a noisy day with scattered invalid samples",
         MakeTrace(86400,
                   [&](int) {
                       double v = noise(1000) / 1000.0;
                       return noise(40) == 0 ? -v : v;
                   }),
         2},
        {"a slow wave with noise and long invalid stretches, thick pen",
         MakeTrace(86400,
                   [&](int k) {
                       double v = 0.5 + 0.3 * std::sin(k / 2000.0) + noise(100) / 1000.0;
                       return k % 9000 < 700 ? -v : v;
                   }),
         4},
        {"an hour: few points per column",
         MakeTrace(3600,
                   [&](int k) {
                       double v = 0.5 + noise(300) / 1000.0;
                       return k % 500 < 30 ? -v : v;
                   }),
         2},
        {"a flat day: columns of points on one row",
         MakeTrace(86400, [](int k) { return k % 20000 < 1000 ? -0.4 : 0.4; }), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const int n = static_cast<int>(c.trace.points.size());
        wxBitmap reduced = Render(
            ColumnReducedSegments(c.trace.points.data(), c.trace.values.data(), n), c.penWidth);
        wxBitmap every = Render(EveryLine(c.trace), c.penWidth);
        wxImage image = every.ConvertToImage();
        // Two blank bitmaps would also be equal, so both pens must have left a fair number of
        // pixels.
        EXPECT_GT(CountPixels(image, kTrace), 1500);
        EXPECT_GT(CountPixels(image, kGrey), 100);
        EXPECT_TRUE(SameImage(reduced.ConvertToImage(), image));
    }
}
