/*
 * Checks how a device display chooses its time window, fills the graph from a session and paints
 * the result. Samples reach the graph by two paths: ShowTimeWindow refills the whole window from
 * the session, while DrawContent appends what has arrived since the last feed. The tests therefore
 * call ShowTimeWindow first and decode further frames afterwards when they want the live path.
 * Plotted values are read back through the graph's cursor, and pictures by painting into a bitmap
 * and comparing pixels.
 */
#include "data/device_frame.h"
#include "display/device_display.h"
#include "display/trend_graph.h"
#include "tests/support/device_display_test_access.h"
#include "tests/support/gui_test.h"
#include "tests/support/session_builder.h"
#include "tests/support/trend_graph_test_access.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

namespace {

CDeviceDisplay MakeView(int w = 900, int h = 500)
{
    return CDeviceDisplay(wxRect(0, 0, w, h), wxColour(0, 200, 0), wxColour(0, 0, 255));
}

// The value plotted at point k of a trace, read back through the cursor read-out.
int PlottedValue(CTrendGraph& graph, int k, int trace)
{
    const wxRect plot = graph.PlotArea();
    // Several x positions can fall on one point and the spacing depends on the window length, so
    // the plot is scanned until the cursor reports index k. The mouse stays at mid height to
    // remain inside the plot area.
    for (int x = plot.GetLeft() + 1; x < plot.GetRight(); ++x) {
        graph.HandleMouse(wxPoint(x, (plot.GetTop() + plot.GetBottom()) / 2));
        if (Inside(graph).CursorOn() && Inside(graph).CursorIndex() == k)
            return Inside(graph).CursorValue(trace);
    }
    // Reported as a failure at once, because the -1 returned below would only look like a wrong
    // value to the caller.
    ADD_FAILURE() << "no x shows point " << k;
    return -1;
}

} // namespace

TEST(DeviceDisplay, ShowTimeWindowPlacesAndFillsTheWindow)
{
    struct Case
    {
        const char* why;
        int count;
        int length;
        bool follow;
        int startBefore; // window start before the call, without follow
        int shift;
        int first;
        int plotted;
    };
    // The newest window starts at count minus length: 1000 - 600 = 400. It then holds samples 400
    // to 999, 600 values for 601 positions. Starting at 0 the same length has a sample for both
    // ends, so 601 values are plotted.
    const Case cases[] = {
        {"follow on a short session starts at 0", 100, 600, true, 0, 0, 0, 100},
        {"follow on a long session ends with the newest", 1000, 600, true, 0, 0, 400, 600},
        {"a shift past the end shows the last window, its last position empty", 1000, 600, false,
         300, 600, 400, 600},
        {"a shift before the start shows the window from 0", 1000, 600, false, 300, -600, 0, 601},
        {"a window inside the recording holds W + 1 values", 1000, 60, false, 100, 10, 110, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CSessionData session;
        FillSession(session, RampSamples(c.count));
        CDeviceDisplay view = MakeView();
        // Three calls per case. The first follows the newest sample to give a known start, the
        // second shifts from there to startBefore, and the third is the call under test. For the
        // last case the shift of the second call is 100 - 940 = -840, and the third moves from 100
        // to 110.
        view.ShowTimeWindow(TimeLabelMinutes, c.length, 60, session, true, 0);
        view.ShowTimeWindow(TimeLabelMinutes, c.length, 60, session, false,
                            c.startBefore - view.Graph().WindowFirst());
        view.ShowTimeWindow(TimeLabelMinutes, c.length, 60, session, c.follow, c.shift);
        int first = -1;
        int end = -1;
        view.GetTimeWindow(&first, &end);
        EXPECT_EQ(first, c.first);
        // The window's end depends on the length alone: a session of 100 samples still gets a
        // window from 0 to 600.
        EXPECT_EQ(end, c.first + c.length);
        EXPECT_EQ(Inside(view.Graph()).Count(0), c.plotted);
        // The whole session counts as seen, not just the part inside the window, so that a later
        // DrawContent does not append old samples again.
        EXPECT_EQ(Inside(view).SamplesSeen(), static_cast<uint32_t>(c.count));
    }
}

TEST(DeviceDisplay, WindowStartingOnAnInvalidSampleIsSeeded)
{
    // Samples: 0..9 valid at SpO2 90 + i mod 5, then 10..14 invalid, then valid 97.
    std::vector<Sample> samples;
    for (int i = 0; i < 20; ++i) {
        if (i >= 10 && i < 15)
            samples.push_back({0, 0});
        else
            samples.push_back({80, static_cast<uint8_t>(i < 10 ? 90 + i % 5 : 97)});
    }
    CSessionData session;
    FillSession(session, samples);

    CDeviceDisplay view = MakeView();
    // Window from 12: the nearest earlier valid sample (9, SpO2 94) stands for it.
    view.ShowTimeWindow(TimeLabelMinutes, 60, 10, session, true, 0);
    // Twenty samples do not fill a window of 60 seconds, so the shift of 12 is clamped to 0. The
    // seeding itself needs the longer sessions built below.
    view.ShowTimeWindow(TimeLabelMinutes, 60, 10, session, false, 12);
    ASSERT_EQ(view.Graph().WindowFirst(), 0) << "a short session never moves";

    // A session whose early samples are invalid too: nothing earlier to seed from.
    std::vector<Sample> late(samples);
    // With samples 0 to 9 invalid as well, the first valid one is sample 15, which lies after the
    // window's start at 12.
    for (int i = 0; i < 10; ++i)
        late[static_cast<size_t>(i)] = {0, 0};
    std::vector<Sample> longer(late);
    // 200 samples leave room for a window of 60 to start at 12.
    longer.resize(200, Sample{80, 97});
    std::vector<Sample> seeded(samples);
    seeded.resize(200, Sample{80, 97});

    struct Case
    {
        const char* why;
        const std::vector<Sample>* data;
        int plotted;
        int firstValue;
    };
    // The window from 12 to 72 has 61 positions. Seeded, sample 12 takes the 94 of sample 9 and
    // all 61 are plotted. Unseeded, sample 12 is left out, 60 values remain and the first one lies
    // at 70.
    const Case cases[] = {
        {"seeded with the nearest earlier valid sample", &seeded, 61, 94},
        {"nothing valid before: the values begin with the second sample", &longer, 60, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FillSession(session, *c.data);
        view.ShowTimeWindow(TimeLabelMinutes, 60, 10, session, true, 0);
        // Shifts are relative to the current start. Following 200 samples puts it at 140, so the
        // shift that reaches 12 is -128.
        view.ShowTimeWindow(TimeLabelMinutes, 60, 10, session, false,
                            12 - view.Graph().WindowFirst());
        ASSERT_EQ(view.Graph().WindowFirst(), 12);
        EXPECT_EQ(Inside(view.Graph()).Count(0), c.plotted);
        // With nothing earlier, point 0 is sample 13 (invalid, so at the axis minimum).
        EXPECT_EQ(PlottedValue(view.Graph(), 0, 0), c.firstValue);
    }
}

TEST(DeviceDisplay, WindowFillJudgesEachValueButTheLivePathBoth)
{
    // SpO2 valid, pulse invalid.
    CSessionData session;
    // The second sample's pulse of 20 is invalid while its SpO2 of 96 is valid, which is what
    // separates the two paths.
    FillSession(session, {{80, 95}, {20, 96}});
    CDeviceDisplay view = MakeView();
    view.ShowTimeWindow(TimeLabelSeconds, 60, 10, session, true, 0);
    EXPECT_EQ(PlottedValue(view.Graph(), 1, 0), 96) << "the window keeps the valid SpO2";
    EXPECT_EQ(PlottedValue(view.Graph(), 1, 1), 80) << "the invalid pulse holds its level";

    // The live path: the same sample makes both values invalid.
    CDeviceDisplay live = MakeView();
    CSessionData growing;
    FillSession(growing, {{80, 95}});
    // The window is filled while the session holds one sample. Decoded any earlier, the second
    // sample would be taken by the window fill and the live path would not be tested.
    live.ShowTimeWindow(TimeLabelSeconds, 60, 10, growing, true, 0);
    DecodeFrame(growing, EncodeFrame({20, 96}));
    wxBitmap target(900, 500);
    wxMemoryDC dc(target);
    live.DrawContent(&dc, &growing);
    EXPECT_EQ(PlottedValue(live.Graph(), 1, 0), 95) << "SpO2 held at the previous level";
}

TEST(DeviceDisplay, DrawContentAppendsEveryNewSampleAtItsOwnTime)
{
    CSessionData session;
    FillSession(session, RampSamples(10));
    CDeviceDisplay view = MakeView();
    view.ShowTimeWindow(TimeLabelSeconds, 60, 10, session, true, 0);
    ASSERT_EQ(Inside(view.Graph()).Count(0), 10);

    wxBitmap target(900, 500);
    wxMemoryDC dc(target);
    view.DrawContent(&dc, &session);
    EXPECT_EQ(Inside(view.Graph()).Count(0), 10) << "no new sample: nothing appended";

    // Three samples arrived in one batch: each takes its own second.
    for (const Sample& s : std::vector<Sample>{{100, 90}, {101, 91}, {102, 92}})
        DecodeFrame(session, EncodeFrame(s));
    view.DrawContent(&dc, &session);
    EXPECT_EQ(Inside(view.Graph()).Count(0), 13);
    // The ten ramp samples occupy points 0 to 9, so the batch lands on 10 to 12. Trace 0 is SpO2
    // and trace 1 the pulse: point 10 reads 90 and 100.
    for (int k = 10; k < 13; ++k) {
        EXPECT_EQ(PlottedValue(view.Graph(), k, 0), 80 + k) << k;
        EXPECT_EQ(PlottedValue(view.Graph(), k, 1), 90 + k) << k;
    }
    view.DrawContent(&dc, nullptr); // no record: nothing happens
    EXPECT_EQ(Inside(view.Graph()).Count(0), 13);
}

// Draw has no session record to take samples from: it paints nothing and appends
// nothing, whatever has arrived since the view was last fed. Painted, the view shows
// its graph on white.
TEST(DeviceDisplay, DrawWithoutASessionRecordLeavesWindowAndGraphAlone)
{
    CSessionData session;
    FillSession(session, RampSamples(10));
    CDeviceDisplay view = MakeView(400, 300);
    view.ShowTimeWindow(TimeLabelSeconds, 60, 10, session, true, 0);
    DecodeFrame(session, EncodeFrame({90, 95}));

    wxBitmap screen(400, 300);
    wxMemoryDC dc(screen);
    // Red serves as a marker: a pixel that Draw touched would no longer be pure red.
    dc.SetBackground(*wxRED_BRUSH);
    dc.Clear();
    view.Draw(&dc);
    // A null device context has to be accepted too.
    view.Draw(nullptr);
    // The bitmap is released from the context before it is converted, and selected again further
    // down for Paint.
    dc.SelectObject(wxNullBitmap);
    const wxImage drawn = screen.ConvertToImage();
    int red = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            red +=
                drawn.GetRed(x, y) == 255 && drawn.GetGreen(x, y) == 0 && drawn.GetBlue(x, y) == 0;
    EXPECT_EQ(red, 400 * 300);
    EXPECT_EQ(Inside(view.Graph()).Count(0), 10) << "the new sample waits for DrawContent";

    dc.SelectObject(screen);
    view.Paint(dc, true, true);
    dc.SelectObject(wxNullBitmap);
    // Above the traces, which run near the bottom.
    const wxRect plot = view.Graph().PlotArea();
    EXPECT_EQ(PixelAt(screen, plot.GetLeft() + plot.width / 2, plot.GetTop() + 5),
              wxColour(255, 255, 255));
}

TEST(DeviceDisplay, TheLiveWindowFollowsTheNewestSample)
{
    // Ten minutes arriving in one batch move a one-minute window to its last minute.
    CSessionData session;
    FillSession(session, RampSamples(1));
    CDeviceDisplay view = MakeView();
    view.ShowTimeWindow(TimeLabelSeconds, 60, 10, session, true, 0);
    for (int i = 1; i < 600; ++i)
        DecodeFrame(session, EncodeFrame({90, 95}));
    // No device context is given: taking in new samples and moving the window must work without a
    // target to draw on.
    view.DrawContent(nullptr, &session);
    int first = -1;
    int end = -1;
    view.GetTimeWindow(&first, &end);
    // The newest sample has index 599 and sits on the window's right end, so the start is 599 - 60
    // = 539. That is one less than the 540 a following ShowTimeWindow would choose for 600
    // samples.
    EXPECT_EQ(first, 539);
    EXPECT_EQ(end, 599);
}

TEST(DeviceDisplay, TheMessageBoxStaysOverTheLiveTrace)
{
    const int w = 800;
    const int h = 500;
    CSessionData session;
    FillSession(session, RampSamples(5));
    CDeviceDisplay view = MakeView(w, h);
    view.ShowTimeWindow(TimeLabelSeconds, 60, 10, session, true, 0);
    view.SetMessage("Receiving data", "Please wait ...", "Received 0 h 00 min 06 s");
    // One new sample makes the next DrawContent extend the trace, which could otherwise paint over
    // the box.
    DecodeFrame(session, EncodeFrame({90, 95}));
    wxBitmap screen(w, h);
    {
        // The inner scope ends the device context, and with it the selection of the bitmap, before
        // the picture is read.
        wxMemoryDC dc(screen);
        view.DrawContent(&dc, &session);
    }
    wxImage image = screen.ConvertToImage();
    // The box measures 220 by 110 and is centred: in a view of 800 by 500 its corner is at (290,
    // 195).
    const int x0 = (w - 220) / 2;
    const int y0 = (h - 110) / 2;
    EXPECT_EQ(wxColour(image.GetRed(x0, y0 + 50), image.GetGreen(x0, y0 + 50),
                       image.GetBlue(x0, y0 + 50)),
              *wxBLACK)
        << "the box's border is drawn with the new sample";
    // Two pixels in, the black border has ended and the band inside it begins.
    EXPECT_EQ(wxColour(image.GetRed(x0 + 2, y0 + 50), image.GetGreen(x0 + 2, y0 + 50),
                       image.GetBlue(x0 + 2, y0 + 50)),
              wxColour(192, 192, 127));
    // Rows 41 to 59 of the box hold the third line only. Glyph shapes vary with the font, so a
    // minimum number of red pixels is asked for instead of an exact picture.
    int red = 0;
    for (int y = y0 + 41; y < y0 + 60; ++y)
        for (int x = x0 + 10; x < x0 + 200; ++x)
            red += wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) ==
                   wxColour(255, 0, 0);
    EXPECT_GT(red, 20) << "the third line shows the recording time received";
}

TEST(DeviceDisplay, ScrollMovesByStepAndPage)
{
    CSessionData session;
    FillSession(session, RampSamples(5000));
    CDeviceDisplay view = MakeView();
    view.ShowTimeWindow(TimeLabelMinutes, 600, 60, session, true, 0);
    // Directions of 1 move by the step of 60 and directions of 2 by a page, the window's 600
    // seconds; the sign gives the way. From 5000 - 600 = 4400 a page back gives 3800 and a step
    // forward 3860. Another page would reach 4460, past the last start of 4400.
    view.ScrollTimeWindow(session, -2, false);
    EXPECT_EQ(view.Graph().WindowFirst(), 3800);
    view.ScrollTimeWindow(session, 1, false);
    EXPECT_EQ(view.Graph().WindowFirst(), 3860);
    view.ScrollTimeWindow(session, 3, false);
    EXPECT_EQ(view.Graph().WindowFirst(), 3860) << "direction 3 changes nothing";
    view.ScrollTimeWindow(session, 2, false);
    EXPECT_EQ(view.Graph().WindowFirst(), 4400) << "clamped at the end";
    EXPECT_EQ(view.Graph().WindowEnd() - view.Graph().WindowFirst(), 600);
}

TEST(DeviceDisplay, TrackMouseStopsAtTheGraphsEdge)
{
    CDeviceDisplay view = MakeView(800, 400);
    view.SetRect(wxRect(0, 0, 800, 400));
    const int y = (view.Graph().PlotArea().GetTop() + view.Graph().PlotArea().GetBottom()) / 2;
    // A view 800 wide covers x from 0 to 799. The margin still answers with a value of at least
    // 10000, while x = 800 or y = 400 lies outside and gives 0.
    EXPECT_GE(view.TrackMouse(wxPoint(799, y)), 10000) << "the last column is the right margin";
    EXPECT_EQ(view.TrackMouse(wxPoint(800, y)), 0);
    EXPECT_EQ(view.TrackMouse(wxPoint(10, 400)), 0);
    // The zones are -1 left of the plot, 1 right of it and 0 within.
    EXPECT_EQ(view.HitZone(wxPoint(2, y)), -1);
    EXPECT_EQ(view.HitZone(wxPoint(799, y)), 1);
    EXPECT_EQ(view.HitZone(wxPoint(400, y)), 0);
}

TEST(DeviceDisplay, BitmapOnlyGrows)
{
    CDeviceDisplay view = MakeView(600, 400);
    // Copying a wxBitmap shares its data, and IsSameAs compares that shared data. The copy
    // therefore tells whether the view still uses the same bitmap, not whether two pictures look
    // alike.
    wxBitmap before = view.Bitmap();
    view.SetRect(wxRect(0, 0, 500, 300));
    EXPECT_TRUE(view.Bitmap().IsSameAs(before)) << "a smaller view keeps its bitmap";
    // The graph follows the smaller size even though the bitmap behind it stays at 600 by 400.
    EXPECT_EQ(view.GraphSize(), wxSize(500, 300));
    view.SetRect(wxRect(0, 0, 700, 300));
    EXPECT_FALSE(view.Bitmap().IsSameAs(before));
    // Outgrowing the bitmap in one direction is enough to replace it. The new one takes both sides
    // from the view, so the height drops from 400 to 300 while the width grows.
    EXPECT_EQ(view.Bitmap().GetWidth(), 700);
    EXPECT_EQ(view.Bitmap().GetHeight(), 300) << "made anew at the view's size";
}

TEST(DeviceDisplay, MessageBoxIsTranslucentWithRedText)
{
    const int w = 800;
    const int h = 500;
    CDeviceDisplay view = MakeView(w, h);
    // A bitmap must leave its device context before it is read: wxGTK converts a
    // selected bitmap once and keeps returning that first picture.
    auto paint = [&view, w, h] {
        wxBitmap screen(w, h);
        wxMemoryDC dc(screen);
        view.Paint(dc, true, true);
        dc.SelectObject(wxNullBitmap);
        return screen.ConvertToImage();
    };
    // Painted before the message is set, as the reference for the tint below and for the final
    // check.
    wxImage plain = paint();
    view.SetMessage("Receiving data", "Plase wait ");
    wxImage boxed = paint();

    const int x0 = (w - 220) / 2;
    const int y0 = (h - 110) / 2;
    auto rgb = [](const wxImage& im, int x, int y) {
        return wxColour(im.GetRed(x, y), im.GetGreen(x, y), im.GetBlue(x, y));
    };
    for (int k : {0, 1}) {
        EXPECT_EQ(rgb(boxed, x0 + k, y0 + 50), *wxBLACK) << "border column " << k;
        EXPECT_EQ(rgb(boxed, x0 + 100, y0 + k), *wxBLACK) << "border row " << k;
    }
    for (int k : {2, 3})
        EXPECT_EQ(rgb(boxed, x0 + k, y0 + 50), wxColour(192, 192, 127)) << "band " << k;

    // The interior below the text is the graph tinted: each channel OR the tint.
    int tinted = 0;
    // These rows and columns stay clear of the text, the border and the band. A white pixel
    // remains white under the OR, and a black one becomes (192, 192, 127).
    for (int y = y0 + 60; y < y0 + 100; ++y)
        for (int x = x0 + 5; x < x0 + 215; ++x) {
            wxColour was = rgb(plain, x, y);
            wxColour want(was.Red() | 192, was.Green() | 192, was.Blue() | 127);
            // An assertion, so that a wrong tint stops at the first pixel instead of reporting
            // thousands.
            ASSERT_EQ(rgb(boxed, x, y), want) << x << "," << y;
            ++tinted;
        }
    EXPECT_GT(tinted, 0);

    int red = 0;
    // Rows 5 to 39 hold the two text lines. Only exact red counts, so blended glyph edges are left
    // out.
    for (int y = y0 + 5; y < y0 + 40; ++y)
        for (int x = x0 + 10; x < x0 + 200; ++x)
            red += rgb(boxed, x, y) == wxColour(255, 0, 0);
    EXPECT_GT(red, 20) << "the text is pure red";

    view.HideMessage();
    // Compares the whole picture, so any trace of the box left behind would fail.
    EXPECT_TRUE(SameImage(paint(), plain)) << "hidden again";
}
