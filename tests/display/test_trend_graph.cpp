/*
 * Drives CTrendGraph with samples, mouse positions, resizes and new time windows, then looks at
 * its state and at the pixels it painted. DeviceGraph and TwoColumnsPerPoint build the graph,
 * Append feeds it pairs, and Inside gives access to its traces, cursor and canvas. Expected rows
 * come from ValueToY with the plot's own edges, so no margin size is written into the tests.
 * Pixels are compared by exact colour, which works because lines are drawn without blending.
 * Samples appended without a DC are not yet on the canvas, so a test that looks for them calls
 * Redraw first.
 */
#include "display/display_in_rect.h"
#include "display/trace_drawing.h"
#include "display/trend_graph.h"
#include "plotting/trend_scale.h"
#include "tests/support/gui_test.h"
#include "tests/support/trend_graph_test_access.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <wx/dcmemory.h>

namespace {

const wxColour kSpO2(0, 200, 0);
const wxColour kPulse(0, 0, 255);
const wxColour kGrey(128, 128, 128);
const wxColour kWhite(255, 255, 255);

// The plot's edges: its first and last column and row.
int Left(const CTrendGraph& graph)
{
    return graph.PlotArea().GetLeft();
}

int Top(const CTrendGraph& graph)
{
    return graph.PlotArea().GetTop();
}

int Right(const CTrendGraph& graph)
{
    return graph.PlotArea().GetRight();
}

int Bottom(const CTrendGraph& graph)
{
    return graph.PlotArea().GetBottom();
}

// The graph as the device view builds it.
std::unique_ptr<CTrendGraph> DeviceGraph(int width = 800, int height = 500)
{
    // Built one pixel wide and high and sized afterwards, so the margins cannot come from the
    // final size. The pale grey is the colour in which the cursor line is later looked for.
    auto graph = std::make_unique<CTrendGraph>(
        1, 1, wxBrush(kDisplayWhite), wxColour(192, 192, 192), 0, 300, 60, *wxBLACK, "SpO2 (%)",
        100, 70, 5, kSpO2, "Pulse (bpm)", 255, 30, 15, kPulse);
    // Replaces the constructor's window of 300 by samples 0 to 600, both included, which makes 601
    // points. It must come before the first Append, since a new window empties the traces.
    graph->SetTimeRange(TimeLabelMinutes, 0, 600, 60);
    graph->SetSize(width, height);
    return graph;
}

void Append(CTrendGraph& graph, int spo2, int pulse)
{
    const int pair[2] = {spo2, pulse};
    graph.AddSample(nullptr, wxPoint(0, 0), pair);
}

int SpO2Row(const CTrendGraph& graph, int value)
{
    // 70 and 100 are the axis limits given in DeviceGraph and must change with them.
    return ValueToY(value, 70, 100, Top(graph), Bottom(graph));
}

int PulseRow(const CTrendGraph& graph, int value)
{
    return ValueToY(value, 30, 255, Top(graph), Bottom(graph));
}

bool Same(const wxImage& image, int x, int y, const wxColour& colour)
{
    return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
           image.GetBlue(x, y) == colour.Blue();
}

// The rows of column x within 5 of row y that have the colour.
std::vector<int> RowsNear(const wxImage& image, int x, int y, const wxColour& colour)
{
    std::vector<int> rows;
    // The range is cut to the image, so a row near its edge gives fewer than eleven candidates
    // instead of a read outside. The rows come out in rising order, as the expected lists are.
    for (int row = std::max(0, y - 5); row <= std::min(image.GetHeight() - 1, y + 5); ++row) {
        if (Same(image, x, row, colour))
            rows.push_back(row);
    }
    return rows;
}

// How many pixels of row y between x0 and x1 have the colour.
int CountInRow(const wxImage& image, int y, int x0, int x1, const wxColour& colour)
{
    int count = 0;
    for (int x = x0; x <= x1; ++x)
        count += Same(image, x, y, colour);
    return count;
}

// Whether `text`, drawn as the value axes draw their labels (bold, in `colour`, on
// white), shows at some place whose top left lies in `area`.
bool ShowsLabel(const wxImage& picture, const wxRect& area, const wxString& text,
                const wxColour& colour)
{
    const wxFont font = wxNORMAL_FONT->Bold();
    // A memory DC needs a bitmap before it can measure text, so one pixel serves until the label's
    // size is known.
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    const wxSize size = dc.GetTextExtent(text);
    bitmap = wxBitmap(size);
    dc.SelectObject(bitmap);
    UseAliasedLines(dc);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.SetTextForeground(colour);
    dc.DrawText(text, 0, 0);
    dc.SelectObject(wxNullBitmap);
    const wxImage label = bitmap.ConvertToImage();
    // Only the glyphs' pixels count: the label's box may take in a tick's end.
    const auto matchesAt = [&](int x0, int y0) {
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const wxColour ink(label.GetRed(x, y), label.GetGreen(x, y), label.GetBlue(x, y));
                if (ink != *wxWHITE && !Same(picture, x0 + x, y0 + y, ink))
                    return false;
            }
        }
        return true;
    };
    // Tries each top left corner in the area. The label may reach out of the area but must fit in
    // the picture, so matchesAt reads no pixel outside it.
    for (int y = std::max(0, area.GetTop()); y <= area.GetBottom(); ++y) {
        for (int x = std::max(0, area.GetLeft()); x <= area.GetRight(); ++x) {
            if (x + size.x <= picture.GetWidth() && y + size.y <= picture.GetHeight() &&
                matchesAt(x, y))
                return true;
        }
    }
    return false;
}

// Points in the middle of the plot between two points of the window.
int MidX(const CTrendGraph& graph, int k0, int k1)
{
    // A point has an x even without a value there: the axis test asks for it on an empty graph.
    // The tests use these columns for the pulse trace too.
    return (Inside(graph).PointAt(0, k0).x + Inside(graph).PointAt(0, k1).x) / 2;
}

// Two columns per point of the device view's ten-minute window, so that the point
// under the x of point k is k again.
std::unique_ptr<CTrendGraph> TwoColumnsPerPoint(int height = 500)
{
    auto graph = DeviceGraph();
    // With a margin of Left on both sides, Right is Left + 1200, which gives 2 columns for each of
    // the 600 steps. With fewer columns, rounding could lead from a point's x to its neighbour.
    graph->SetSize(2 * Left(*graph) + 1 + 1200, height);
    return graph;
}

} // namespace

TEST(TrendGraph, ConstructionFixesTheMarginsAndSetSizeKeepsThem)
{
    auto graph = DeviceGraph(800, 500);
    const int left = Left(*graph);
    EXPECT_GT(left, 20);
    EXPECT_EQ(Top(*graph), 3 * left / 4);
    EXPECT_EQ(Right(*graph), 800 - left - 1);
    EXPECT_EQ(Bottom(*graph), 500 - Top(*graph) - 1);
    // Before the first click the SpO2 level lies at its axis minimum and the pulse level at its
    // maximum, so both lines sit on the plot's edges. Tests that check the colours of those edges
    // move the lines first.
    EXPECT_EQ(Inside(*graph).RefLevel(0), 70);
    EXPECT_EQ(Inside(*graph).RefLevel(1), 255);
    EXPECT_EQ(Inside(*graph).Span(0), 600);
    EXPECT_EQ(graph->LabelFormatter(), TimeLabelMinutes);
    EXPECT_FALSE(Inside(*graph).CursorOn());
    EXPECT_EQ(Inside(*graph).CursorIndex(), -1);

    graph->SetSize(400, 300);
    EXPECT_EQ(Left(*graph), left);
    EXPECT_EQ(Right(*graph), 400 - left - 1);
    EXPECT_EQ(Bottom(*graph), 300 - Top(*graph) - 1);
    EXPECT_EQ(Inside(*graph).PointAt(0, 600).x, Right(*graph));
    EXPECT_EQ(Inside(*graph).Canvas().GetWidth(), 400);
}

TEST(TrendGraph, ResizingMovesThePlottedPoints)
{
    auto graph = DeviceGraph(800, 500);
    Append(*graph, 85, 100);
    // An invalid second sample is held at the level of the first, so after the resize its row must
    // come from the held 85, not from the 0 passed in.
    Append(*graph, 0, 100);
    graph->SetSize(1000, 700);
    EXPECT_EQ(Inside(*graph).PointAt(0, 1).y, SpO2Row(*graph, 85));
    EXPECT_EQ(Inside(*graph).PointAt(1, 1).y, PulseRow(*graph, 100));
}

TEST(TrendGraph, AGraphSmallerThanItsMarginsStillWorks)
{
    // The margins are wider than this graph: with a margin m, Right is 1 - m - 1 = -m, left of the
    // plot's left edge. The calls up to RenderInto only have to come back; their results are not
    // looked at.
    auto graph = DeviceGraph(1, 1);
    wxBitmap target(10, 10);
    wxMemoryDC dc(target);
    const int pair[2] = {95, 70};
    graph->AddSample(&dc, wxPoint(0, 0), pair);
    graph->HandleMouse(wxPoint(0, 0));
    graph->SampleAtX(wxPoint(0, 0));
    graph->RenderInto(dc, wxPoint(0, 0), true, false);
    graph->SetSize(0, 0);
    EXPECT_EQ(graph->Width(), 1);
    EXPECT_EQ(graph->Height(), 1);
}

TEST(TrendGraph, AppendedValuesAndTheirLevels)
{
    struct Case
    {
        const char* why;
        int trace;
        std::vector<int> values;
        int stored; // of the last value
        int level;  // at which it is drawn
    };
    // Validity is decided on the raw value, before clamping: 35 passes and is raised to 70, while
    // 34 fails and repeats the level before it with a minus sign. So {60, 10} stores 70, then -70.
    // With nothing before it, an invalid value is stored as the plain minimum, without the sign. A
    // pulse of 32 lies on its axis but is still below 35.
    const Case cases[] = {
        {"150 on the SpO2 axis is drawn at its maximum", 0, {150}, 100, 100},
        {"a measurement of 60 is drawn at the axis minimum", 0, {90, 60}, 70, 70},
        {"35 is a measurement", 0, {35}, 70, 70},
        {"a first invalid value starts the trace at the minimum", 0, {0}, 70, 70},
        {"an invalid value is held at the level before it, marked", 0, {90, 0}, -90, 90},
        {"a run of invalid values stays at that level", 0, {90, -1234, 34, 0}, -90, 90},
        {"an invalid value after a clamped one holds the clamped level", 0, {60, 10}, -70, 70},
        {"pulse above its axis", 1, {300}, 255, 255},
        {"pulse 30 to 34 counts as invalid too", 1, {80, 32}, -80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto graph = DeviceGraph();
        for (int v : c.values)
            Append(*graph, c.trace == 0 ? v : 95, c.trace == 1 ? v : 80);
        const int last = static_cast<int>(c.values.size()) - 1;
        EXPECT_EQ(Inside(*graph).ValueAt(c.trace, last), c.stored);
        EXPECT_EQ(Inside(*graph).PointAt(c.trace, last).y,
                  c.trace == 0 ? SpO2Row(*graph, c.level) : PulseRow(*graph, c.level));
    }
}

TEST(TrendGraph, TracesAreDrawnAtTheirRowsAndGreyAfterInvalidSamples)
{
    auto graph = DeviceGraph();
    // 601 pairs fill the window without scrolling, so sample i is point i. SpO2 drops out for 200
    // to 249 and comes back; pulse stays invalid from 300 on.
    for (int i = 0; i <= 600; ++i)
        Append(*graph, i >= 200 && i < 250 ? 0 : 85, i < 300 ? 100 : 0);
    graph->Redraw(true, true);
    const wxImage picture = Inside(*graph).Canvas().ConvertToImage();

    const int spo2 = SpO2Row(*graph, 85);
    const int pulse = PulseRow(*graph, 100);
    struct Case
    {
        const char* why;
        int x;
        wxColour colour;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"SpO2 two pixels thick on the row of its value",
         MidX(*graph, 100, 101),
         kSpO2,
         {spo2 - 1, spo2}},
        {"pulse on its own row", MidX(*graph, 100, 101), kPulse, {pulse - 1, pulse}},
        {"SpO2 held flat in grey after invalid samples",
         MidX(*graph, 220, 221),
         kGrey,
         {spo2 - 1, spo2}},
        {"the first valid sample after them is back in colour",
         MidX(*graph, 250, 251),
         kSpO2,
         {spo2 - 1, spo2}},
        {"invalid pulse held in grey", MidX(*graph, 400, 401), kGrey, {pulse - 1, pulse}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A line two pixels thick covers the value's row and the one above it. Searching five rows
        // to either side also shows that the line is no thicker.
        EXPECT_EQ(RowsNear(picture, c.x, c.rows.back(), c.colour), c.rows);
    }
}

TEST(TrendGraph, LinesStayFreeOfBlendedColoursAcrossRenders)
{
    // Anti-aliasing would put blends of trace and background along every slope.
    auto graph = DeviceGraph();
    for (int i = 0; i <= 600; ++i)
        Append(*graph, 70 + (i * 37) % 31, i % 97 == 0 ? 0 : 40 + (i * 53) % 200);
    graph->SetSize(900, 600);
    graph->Redraw(true, true);
    // A full rendering, one from the cache and another full one: unblended drawing has to survive
    // this sequence, not just the first pass.
    graph->Redraw(true, false);
    graph->Redraw(true, true);
    const wxImage picture = Inside(*graph).Canvas().ConvertToImage();
    const wxColour own[] = {kWhite, kSpO2, kPulse, kGrey, *wxBLACK};
    int blended = 0;
    // Clear of the reference lines' texts at both ends of the plot.
    for (int y = Top(*graph); y <= Bottom(*graph); ++y) {
        for (int x = Left(*graph) + 60; x < Right(*graph) - 60; ++x) {
            bool known = false;
            for (const wxColour& colour : own)
                known = known || Same(picture, x, y, colour);
            blended += !known;
        }
    }
    EXPECT_EQ(blended, 0);
}

TEST(TrendGraph, ValuesOutsideTheAxisAreDrawnAtItsEdges)
{
    auto graph = DeviceGraph();
    for (int i = 0; i <= 600; ++i)
        Append(*graph, i < 300 ? 150 : 60, 100);
    // Both reference lines away from the edges.
    graph->HandleMouse(wxPoint(2, SpO2Row(*graph, 85)));
    graph->HandleMouse(wxPoint(graph->Width() - 2, PulseRow(*graph, 150)));
    graph->Redraw(true, true);
    const wxImage picture = Inside(*graph).Canvas().ConvertToImage();
    // The plot's top and bottom rows carry the closing line and the time axis.
    EXPECT_EQ(RowsNear(picture, MidX(*graph, 100, 101), Top(*graph), kSpO2),
              std::vector<int>{Top(*graph) - 1});
    // A line at the minimum covers Bottom - 1 and Bottom, and the time axis hides the second. A
    // reference line left at 70 could add SpO2 colour here, which is why it was moved to 85.
    EXPECT_EQ(RowsNear(picture, MidX(*graph, 400, 401), Bottom(*graph), kSpO2),
              std::vector<int>{Bottom(*graph) - 1});
}

TEST(TrendGraph, ArtifactBandsAreClippedToTheWindow)
{
    struct Case
    {
        const char* why;
        int start, length;
        int from, to; // points the band spans; from == to: no band
    };
    // A mark is a start and a length, cut to points 0 to 600: -100 with 200 ends at 100, and 500
    // with 300 would end at 800 but stops at 600. Marks that end at 0 or start at 600 have nothing
    // left.
    const Case cases[] = {
        {"inside the window", 200, 50, 200, 250},
        {"starting before the window: from point 0", -100, 200, 0, 100},
        {"reaching past the window's end: to point span", 500, 300, 500, 600},
        {"of length 0: none", 200, 0, 0, 0},
        {"wholly before the window: none", -100, 100, 0, 0},
        {"starting at point span: none", 600, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto graph = DeviceGraph();
        graph->SetArtifactMarks({{c.start, c.length}});
        graph->Redraw(true, true);
        const wxImage picture = Inside(*graph).Canvas().ConvertToImage();
        const int row = (Top(*graph) + Bottom(*graph)) / 2;
        const int x0 = Inside(*graph).PointAt(0, c.from).x;
        const int x1 = Inside(*graph).PointAt(0, c.to).x;
        // The axis lines are drawn over the band's ends.
        EXPECT_EQ(CountInRow(picture, row, 0, graph->Width() - 1, kGrey),
                  x1 - std::max(x0, std::min(x1, Left(*graph) + 1)));
        if (x1 > x0) {
            EXPECT_TRUE(Same(picture, x0 + 1, row, kGrey));
            EXPECT_TRUE(Same(picture, x1 - 1, row, kGrey));
        }
    }
}

TEST(TrendGraph, ReferenceLinesInTheirColoursAndTheAverageOnOneRow)
{
    struct Case
    {
        const char* why;
        int spo2, pulse;
        std::vector<wxColour> present;
        std::vector<wxColour> absent;
    };
    // 85 and 143 lie at 15/30 = 0.5 and 113/225 = 0.502 of their axes, so the lines are close but
    // not on one row. 100 and 255 are both maxima and share row Top. The average is taken per
    // channel in whole numbers: (200 + 0) / 2 = 100 for green, (0 + 255) / 2 = 127 for blue.
    const Case cases[] = {
        {"apart: each in its trace colour", 85, 143, {kSpO2, kPulse}, {}},
        {"on one row: the pulse line in the average colour",
         100,
         255,
         {wxColour(0, 100, 127)},
         {kSpO2, kPulse}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto graph = DeviceGraph();
        const int spo2Row = SpO2Row(*graph, c.spo2);
        const int pulseRow = PulseRow(*graph, c.pulse);
        // A click in a margin sets that side's level from the row. The return value tells which:
        // the SpO2 level as it is, the pulse level plus 10000.
        EXPECT_EQ(graph->HandleMouse(wxPoint(2, spo2Row)), c.spo2);
        EXPECT_EQ(graph->HandleMouse(wxPoint(graph->Width() - 2, pulseRow)), 10000 + c.pulse);
        graph->Redraw(true, false);
        const wxImage picture = Inside(*graph).Canvas().ConvertToImage();
        // Away from the level texts at both ends.
        const int x0 = Left(*graph) + 60;
        const int x1 = Right(*graph) - 60;
        for (const wxColour& colour : c.present) {
            // A third of the columns is enough, so a line with gaps passes too. Both rows are
            // added up because a colour may belong to either.
            EXPECT_GT(CountInRow(picture, spo2Row, x0, x1, colour) +
                          CountInRow(picture, pulseRow, x0, x1, colour),
                      (x1 - x0) / 3);
        }
        for (const wxColour& colour : c.absent) {
            EXPECT_EQ(CountInRow(picture, spo2Row, x0, x1, colour), 0);
        }
    }
}

TEST(TrendGraph, CursorIsDrawnOverTheCachedRendering)
{
    auto graph = TwoColumnsPerPoint();
    for (int i = 0; i < 400; ++i)
        Append(*graph, 90, 60 + i % 50);
    graph->Redraw(true, true);
    const wxImage rendered = Inside(*graph).Canvas().ConvertToImage();

    const int x = Inside(*graph).PointAt(0, 300).x;
    const int row = (Top(*graph) + Bottom(*graph)) / 2;
    EXPECT_EQ(graph->HandleMouse(wxPoint(x, row)), 20001);
    ASSERT_TRUE(Inside(*graph).CursorOn());
    EXPECT_EQ(Inside(*graph).CursorIndex(), 300);
    EXPECT_EQ(Inside(*graph).CursorValue(0), 90);
    EXPECT_EQ(Inside(*graph).CursorValue(1), 60 + 300 % 50);

    // A value appended silently is not in the cache: moving the cursor must not
    // render the traces again.
    Append(*graph, 70, 255);
    // Rendering the traces now would add a line from 90 down to 70 at point 400. With false as the
    // second argument the cached traces are used.
    graph->Redraw(true, false);
    const wxImage withCursor = Inside(*graph).Canvas().ConvertToImage();
    EXPECT_TRUE(Same(withCursor, x, row, wxColour(192, 192, 192)));
    EXPECT_FALSE(Same(rendered, x, row, wxColour(192, 192, 192)));

    // One row above the plot is enough to switch the cursor off. The picture must then equal the
    // first one, which fails if the cursor was drawn into the cache or the silent sample was
    // rendered.
    graph->HandleMouse(wxPoint(x, Top(*graph) - 1));
    EXPECT_FALSE(Inside(*graph).CursorOn());
    graph->Redraw(true, false);
    EXPECT_TRUE(SameImage(Inside(*graph).Canvas().ConvertToImage(), rendered));
}

TEST(TrendGraph, CursorReadOutShowsTheHeldLevelOfAnInvalidSample)
{
    auto graph = DeviceGraph();
    Append(*graph, 93, 71);
    Append(*graph, 0, 0);
    // The bottom row still belongs to the plot. The invalid sample is stored with a minus sign,
    // but the read-out gives the level at which it is drawn, 93 and not -93.
    graph->HandleMouse(wxPoint(Inside(*graph).PointAt(0, 1).x, Bottom(*graph)));
    EXPECT_TRUE(Inside(*graph).CursorOn());
    EXPECT_EQ(Inside(*graph).CursorValue(0), 93);
    EXPECT_EQ(Inside(*graph).CursorValue(1), 71);
}

TEST(TrendGraph, HandleMouse)
{
    // The plot's height is even, so the right margin's middle row is exact.
    auto probe = DeviceGraph();
    // Bottom - Top is height - 2 * Top - 1: odd at a height of 500, even at 501. Only an even
    // difference has an exact middle row, where SpO2 reads 85 and pulse 142.5, rounded to 143.
    const int height = (500 - 2 * Top(*probe) - 1) % 2 == 0 ? 500 : 501;
    auto graph = TwoColumnsPerPoint(height);
    ASSERT_EQ((Bottom(*graph) - Top(*graph)) % 2, 0);
    for (int i = 0; i < 300; ++i)
        Append(*graph, 95, 80);
    const int middle = (Top(*graph) + Bottom(*graph)) / 2;
    const int outside = Right(*graph) + 5;

    // One graph, the rows in order: each row starts from the state the one before it
    // left.
    struct Case
    {
        const char* why;
        wxPoint p;
        int code;
        int spo2Level, pulseLevel;
        bool cursorOn;
        int cursorIndex;
    };
    // The column picks the code: the left margin gives the SpO2 level, the right one 10000 plus
    // the pulse level, the plot 20001 whether the cursor goes on or off. Rows outside the plot are
    // clamped in the margins, so row 0 gives 100. The cursor index moves even over a point without
    // a value, as 400 shows, but on the side edges and above the plot the last index stays.
    const Case cases[] = {
        {"left margin above the plot: SpO2 level 100", {5, 0}, 100, 100, 255, false, -1},
        {"left margin below the plot: SpO2 level 70", {5, height - 1}, 70, 70, 255, false, -1},
        {"right margin halfway: 30 + 112.5 rounds to 143",
         {outside, middle},
         10143,
         70,
         143,
         false,
         -1},
        {"over a plotted point: cursor on",
         {Inside(*graph).PointAt(0, 100).x, middle},
         20001,
         70,
         143,
         true,
         100},
        {"a margin leaves the cursor alone", {5, middle}, 85, 85, 143, true, 100},
        {"over a point beyond the plotted values: cursor off",
         {Inside(*graph).PointAt(0, 400).x, middle},
         20001,
         85,
         143,
         false,
         400},
        {"over the last plotted point",
         {Inside(*graph).PointAt(0, 299).x, middle},
         20001,
         85,
         143,
         true,
         299},
        {"on the left edge of the plot: cursor off",
         {Left(*graph), middle},
         20001,
         85,
         143,
         false,
         299},
        {"back on a point", {Inside(*graph).PointAt(0, 10).x, middle}, 20001, 85, 143, true, 10},
        {"above the plot: cursor off",
         {Inside(*graph).PointAt(0, 10).x, Top(*graph) - 1},
         20001,
         85,
         143,
         false,
         10},
        {"on the right edge of the plot: cursor off",
         {Right(*graph), middle},
         20001,
         85,
         143,
         false,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(graph->HandleMouse(c.p), c.code);
        EXPECT_EQ(Inside(*graph).RefLevel(0), c.spo2Level);
        EXPECT_EQ(Inside(*graph).RefLevel(1), c.pulseLevel);
        EXPECT_EQ(Inside(*graph).CursorOn(), c.cursorOn);
        EXPECT_EQ(Inside(*graph).CursorIndex(), c.cursorIndex);
    }
}

TEST(TrendGraph, SampleAtXAndHitZone)
{
    auto graph = TwoColumnsPerPoint();
    ASSERT_TRUE(graph->SetTimeRange(TimeLabelMinutes, 1000, 1600, 60));
    for (int i = 0; i < 400; ++i)
        Append(*graph, 95, 80);
    auto scrolled = DeviceGraph();
    for (int i = 0; i < 700; ++i)
        Append(*scrolled, 95, 80);
    ASSERT_EQ(scrolled->WindowFirst(), 99);

    struct Case
    {
        const char* why;
        const CTrendGraph& graph;
        int x;
        int sample;
        int zone;
    };
    // With the window at 1000, point k is sample 1000 + k, so 400 values end at 1399 and one past
    // them is 1400. In the scrolled graph it is 99 + 601 = 700. Row 7 lies above the plot, so x
    // alone decides the zone: -1 left of the plot, 0 on it with both edges, 1 right of it.
    const Case cases[] = {
        {"left of the plot: the window start", *graph, 3, 1000, -1},
        {"on the left edge: the window start", *graph, Left(*graph), 1000, 0},
        {"over point 100", *graph, Inside(*graph).PointAt(0, 100).x, 1100, 0},
        {"on the right edge: one past the last plotted value", *graph, Right(*graph), 1400, 0},
        {"right of the plot likewise", *graph, graph->Width() - 1, 1400, 1},
        {"a scrolled window: one past the last plotted sample, not past the whole store", *scrolled,
         scrolled->Width() - 1, 700, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.graph.SampleAtX(wxPoint(c.x, 7)), c.sample);
        EXPECT_EQ(c.graph.HitZone(wxPoint(c.x, 7)), c.zone);
    }
}

TEST(TrendGraph, CompactionKeepsTheWindowMovingOneSampleAPair)
{
    // Both series stay valid and within their axes, so nothing is held or clamped. Neighbouring
    // values differ in each, so a window off by one sample shows in the rows.
    auto spo2 = [](int i) { return 70 + (i * 7) % 31; };
    auto pulse = [](int i) { return 35 + (i * 13) % 221; };
    struct Case
    {
        const char* why;
        int pairs;
    };
    const Case cases[] = {
        {"the window just filled", 601},
        {"the first scroll", 602},
        {"twice the window", 1201},
        {"past twice the window the oldest values scrolled out go", 1202},
        {"and scrolling goes on", 1203},
        {"three times the window", 1802},
    };
    auto graph = TwoColumnsPerPoint();
    int appended = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (; appended < c.pairs; ++appended) {
            Append(*graph, spo2(appended), pulse(appended));
            // With n pairs appended the window starts at max(0, n - 601): 0 after 601, 1 after
            // 602, 601 after 1202. Dropping old values must not show in this number.
            ASSERT_EQ(graph->WindowFirst(), std::max(0, appended + 1 - 601));
        }
        EXPECT_EQ(graph->WindowEnd(), graph->WindowFirst() + 600);
        for (int k = 0; k <= 600; ++k) {
            const int sample = graph->WindowFirst() + k;
            ASSERT_EQ(Inside(*graph).PointAt(0, k).y, SpO2Row(*graph, spo2(sample)))
                << "point " << k;
            ASSERT_EQ(Inside(*graph).PointAt(1, k).y, PulseRow(*graph, pulse(sample)))
                << "point " << k;
        }
        // Scrolling switched the cursor off, so each case sets it anew. Its read-out must follow
        // the window just as the rows do.
        graph->HandleMouse(wxPoint(Inside(*graph).PointAt(0, 300).x, Top(*graph)));
        EXPECT_TRUE(Inside(*graph).CursorOn());
        EXPECT_EQ(Inside(*graph).CursorValue(0), spo2(graph->WindowFirst() + 300));
        EXPECT_EQ(Inside(*graph).CursorValue(1), pulse(graph->WindowFirst() + 300));
    }
    // Scrolling switches the cursor off.
    Append(*graph, 90, 90);
    EXPECT_FALSE(Inside(*graph).CursorOn());
}

TEST(TrendGraph, AWindowOfNoLengthIsRefused)
{
    // At construction there is no window to keep: it becomes one sample long.
    CTrendGraph fresh(300, 200, wxBrush(kDisplayWhite), *wxBLACK, 50, 50, 10, *wxBLACK, "a", 100,
                      70, 5, kSpO2, "b", 255, 30, 15, kPulse);
    EXPECT_EQ(fresh.WindowEnd(), 51);
    EXPECT_EQ(Inside(fresh).Span(0), 1);

    auto graph = DeviceGraph();
    Append(*graph, 90, 90);
    // The refusal must leave everything checked below as it was, including the formatter and the
    // sample already appended.
    EXPECT_FALSE(graph->SetTimeRange(TimeLabelSeconds, 100, 100, 10));
    EXPECT_EQ(graph->WindowFirst(), 0);
    EXPECT_EQ(graph->WindowEnd(), 600);
    EXPECT_EQ(graph->WindowStep(), 60);
    EXPECT_EQ(graph->LabelFormatter(), TimeLabelMinutes);
    EXPECT_EQ(Inside(*graph).Count(0), 1);
}

TEST(TrendGraph, NewWindowEmptiesTheTracesAndKeepsLevelsAndMarks)
{
    auto graph = DeviceGraph();
    for (int i = 0; i < 10; ++i)
        Append(*graph, 90, 90);
    graph->HandleMouse(wxPoint(Inside(*graph).PointAt(0, 5).x, Top(*graph)));
    // This click in the left margin sets the SpO2 level to 100 and leaves the cursor on, so it is
    // SetTimeRange that has to switch the cursor off.
    graph->HandleMouse(wxPoint(3, Top(*graph)));
    graph->SetArtifactMarks({{2, 3}});
    ASSERT_TRUE(graph->SetTimeRange(TimeLabelSeconds, 60, 120, 10));
    EXPECT_EQ(Inside(*graph).Count(0), 0);
    EXPECT_EQ(Inside(*graph).Span(1), 60);
    EXPECT_FALSE(Inside(*graph).CursorOn());
    EXPECT_EQ(Inside(*graph).RefLevel(0), 100);
    EXPECT_EQ(Inside(*graph).ArtifactMarks().size(), 1u);
}

TEST(TrendGraph, ClearRestartsAtZeroWithTheSameLength)
{
    auto graph = DeviceGraph();
    auto empty = DeviceGraph();
    for (int i = 0; i < 700; ++i)
        Append(*graph, 90, 90);
    graph->SetArtifactMarks({{10, 20}});
    graph->HandleMouse(wxPoint(Inside(*graph).PointAt(0, 5).x, Top(*graph)));
    graph->Clear();
    EXPECT_EQ(graph->WindowFirst(), 0);
    EXPECT_EQ(graph->WindowEnd(), 600);
    EXPECT_EQ(Inside(*graph).Count(0), 0);
    EXPECT_EQ(Inside(*graph).First(1), 0);
    EXPECT_TRUE(Inside(*graph).ArtifactMarks().empty());
    EXPECT_FALSE(Inside(*graph).CursorOn());
    EXPECT_EQ(graph->LabelFormatter(), TimeLabelMinutes);
    empty->Redraw(true, true);
    // Only `empty` is redrawn: Clear has to render by itself. The click on the cleared graph was
    // inside the plot and moved no reference level, so the two pictures can match.
    EXPECT_TRUE(SameBitmap(Inside(*graph).Canvas(), Inside(*empty).Canvas()));
}

TEST(TrendGraph, AxesOnTheBitmap)
{
    auto graph = DeviceGraph();
    // Both reference lines away from the axes.
    graph->HandleMouse(wxPoint(2, SpO2Row(*graph, 95)));
    // 95 and 150 lie at 0.83 and 0.53 of the height, clear of both edges and of the row of 85, at
    // 0.5, which is looked at below.
    graph->HandleMouse(wxPoint(graph->Width() - 2, PulseRow(*graph, 150)));
    graph->Redraw(true, true);
    const wxImage picture = Inside(*graph).Canvas().ConvertToImage();
    const int row = (Top(*graph) + Bottom(*graph)) / 2;
    EXPECT_TRUE(Same(picture, Left(*graph), row, kSpO2));
    EXPECT_TRUE(Same(picture, Right(*graph), row, kPulse));
    EXPECT_TRUE(Same(picture, MidX(*graph, 10, 11), Bottom(*graph), *wxBLACK));
    EXPECT_TRUE(Same(picture, MidX(*graph, 10, 11), Top(*graph), *wxBLACK));
    // A long tick at every minute, none at the window's end.
    const int bottom = Bottom(*graph);
    // Points 0 and 600 are left out, as the value axes stand in their columns.
    for (int t = 60; t < 600; t += 60) {
        SCOPED_TRACE(t);
        const int x = Inside(*graph).PointAt(0, t).x;
        // The search covers bottom - 9 to bottom + 1, so the list also says that the tick ends
        // four rows above the axis.
        EXPECT_EQ(RowsNear(picture, x, bottom - 4, *wxBLACK),
                  (std::vector<int>{bottom - 4, bottom - 3, bottom - 2, bottom - 1, bottom}));
    }
    // Long ticks of the labelled values point out of the plot: 85 on the left.
    const int y85 = SpO2Row(*graph, 85);
    EXPECT_EQ(CountInRow(picture, y85, Left(*graph) - 4, Left(*graph), kSpO2), 5);
    EXPECT_TRUE(Same(picture, Left(*graph) + 1, y85, kWhite));
}

// Each axis labels its ticks with their values, as whole numbers, beside the tick:
// SpO2 in the left margin, pulse in the right one, the maximum at the top.
TEST(TrendGraph, ValueAxesAreLabelledWithTheirValues)
{
    auto graph = DeviceGraph();
    // No Redraw is needed: setting the size in DeviceGraph has already rendered the axes.
    const wxImage picture = Inside(*graph).Canvas().ConvertToImage();
    // Each label beside its own tick: on the left for SpO2, on the right for pulse.
    const struct
    {
        const char* why;
        bool pulse;
        const char* text;
    } cases[] = {
        {"the SpO2 minimum", false, "70"},  {"a SpO2 tick", false, "85"},
        {"the SpO2 maximum", false, "100"}, {"a pulse tick", true, "150"},
        {"the pulse maximum", true, "255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const int value = std::atoi(c.text);
        const int y = c.pulse ? PulseRow(*graph, value) : SpO2Row(*graph, value);
        // The label's rows hold the tick's row.
        const wxRect area(c.pulse ? Right(*graph) + 1 : 0, y - 20, Left(*graph), 21);
        EXPECT_TRUE(ShowsLabel(picture, area, c.text, c.pulse ? kPulse : kSpO2));
    }
    const wxRect at85(0, SpO2Row(*graph, 85) - 20, Left(*graph), 21);
    EXPECT_FALSE(ShowsLabel(picture, at85, "86", kSpO2)) << "another number is not there";
    EXPECT_FALSE(ShowsLabel(picture, at85, "85.0", kSpO2)) << "a whole number, no fraction";
}

TEST(TrendGraph, RenderingIsCopiedAtTheOrigin)
{
    auto graph = DeviceGraph(200, 150);
    wxBitmap target(260, 200);
    {
        // The inner scope ends the DC's hold on `target` before the bitmap is converted. AddSample
        // with a DC has to render and copy on its own, as no Redraw follows.
        wxMemoryDC dc(target);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        const int pair[2] = {90, 90};
        graph->AddSample(&dc, wxPoint(30, 40), pair);
    }
    const wxImage copied = target.ConvertToImage().GetSubImage(wxRect(30, 40, 200, 150));
    EXPECT_TRUE(SameImage(copied, Inside(*graph).Canvas().ConvertToImage()));
    EXPECT_TRUE(Same(target.ConvertToImage(), 29, 39, *wxBLACK));

    wxBitmap second(200, 150);
    wxMemoryDC dc(second);
    graph->RenderInto(dc, wxPoint(0, 0), false, false);
    dc.SelectObject(wxNullBitmap);
    EXPECT_TRUE(SameBitmap(second, Inside(*graph).Canvas()));
}
