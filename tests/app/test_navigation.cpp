/*
 * Moves a view over a recording with toolbar buttons, span calls and mouse events, and checks the
 * window, cursor, levels and artifact marks that result. Tests start by filling the session
 * through Review, then act on the frame and read the outcome from the graph or through the
 * Inside() accessors. The Shift and Ctrl keys are two flags of the fixture, so a test sets them
 * before sending the mouse events that depend on them. A sample stands for one second, which lets
 * spans in seconds be compared directly with window lengths and sample indices.
 */
#include "dialogs/display_setup_dlg.h"
#include "app/icons.h"
#include "app/key_state.h"
#include "app/velora_frm.h"
#include "display/device_display.h"
#include "display/trend_graph.h"
#include "tests/dialogs/display_setup_dlg_test_access.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/gui_test.h"
#include "tests/support/session_builder.h"
#include "tests/support/trend_graph_test_access.h"

#include <gtest/gtest.h>

namespace {

class NavigationTest : public FrameFixture
{
protected:
    // The flags are read each time the frame asks for a key, not when a drag starts. Changing one
    // between two mouse events therefore acts as pressing or releasing that key in mid-drag.
    ScopedKeyStateSource m_keys{[this](wxKeyCode key) {
        return (key == WXK_SHIFT && m_shift) || (key == WXK_CONTROL && m_ctrl);
    }};

    // A session under review, as opening a file leaves it: one hour at a time.
    void Review(int samples, int state = ViewFile)
    {
        FillSession(Inside().Session(), RampSamples(samples));
        m_frame->SetViewState(state);
        // A span already in force is not shown again, so going through one minute first makes the
        // hour take effect even when the frame already stood at 3600. With ViewCom the second call
        // changes nothing and the span stays at 60.
        m_frame->SetViewSpan(60);
        m_frame->SetViewSpan(3600);
    }

    CTrendGraph& Graph() { return Inside().Display().Graph(); }
    wxRect Plot() { return Graph().PlotArea(); }
    // Counts what the window spans, not what was recorded: a span longer than the recording gives
    // a length beyond the last sample.
    int WindowLength() { return Graph().WindowEnd() - Graph().WindowFirst(); }

    // Hands the event straight to the frame, so its effect can be checked on the next line without
    // pumping events. A right drag needs rightDown set on each motion event, because the button
    // state travels with the event; the press itself sets it here.
    void Mouse(wxEventType type, const wxPoint& p, bool rightDown = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(p);
        event.m_rightDown = rightDown || type == wxEVT_RIGHT_DOWN;
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
    }

    // The x over point k of the window (sample WindowFirst() + k).
    int XOfPoint(int k)
    {
        CTrendGraph& g = Graph();
        // Scans from the left, one pixel inside the plot, and so returns the leftmost x that maps
        // to the sample.
        for (int x = Plot().GetLeft() + 1; x < Plot().GetRight(); ++x)
            if (g.SampleAtX(wxPoint(x, 0)) == g.WindowFirst() + k)
                return x;
        // ADD_FAILURE records the failure without returning, which a fatal assertion could not do
        // in a function that returns a value. The caller goes on with -1.
        ADD_FAILURE() << "no x over point " << k;
        return -1;
    }

    bool m_shift = false;
    bool m_ctrl = false;
};

} // namespace

TEST_F(NavigationTest, SpanButtonsSetTheWindow)
{
    struct Case
    {
        const char* why;
        int samples;
        int span;
        int length;
        int step;
        const char* selIcon;
    };
    // The tick step follows the length shown, not the button used: all data gives steps of 3600
    // over 4000 samples but of 60 over 600. Any span other than 60, 600 or 3600, including -1 for
    // all data, lights the manual button.
    const Case cases[] = {
        {"one minute", 4000, 60, 60, 10, "I1Sel"},
        {"ten minutes", 4000, 600, 600, 60, "I10Sel"},
        {"half an hour by hand keeps minute ticks", 4000, 1800, 1800, 60, "IManualSel"},
        {"one hour", 4000, 3600, 3600, 300, "I60Sel"},
        {"1 h 30 min by hand", 4000, 5400, 5400, 3600, "IManualSel"},
        {"all data of 4000 samples", 4000, -1, 4000, 3600, "IManualSel"},
        {"all data of 600 samples", 600, -1, 600, 60, "IManualSel"},
        {"ten minutes by hand is the ten-minute button", 4000, 600, 600, 60, "I10Sel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Takes the frame out of the previous case's view before the session is filled again.
        m_frame->SetViewState(ViewNotActive);
        Review(c.samples);
        // The hour must be in force before the case's own span is set. For the one-hour case the
        // next call is then a repeat, and the checks see the window that Review left.
        ASSERT_EQ(Inside().SpanSeconds(), 3600);
        m_frame->SetViewSpan(c.span);
        EXPECT_EQ(Inside().SpanSeconds(), c.span);
        EXPECT_EQ(WindowLength(), c.length);
        EXPECT_EQ(Graph().WindowStep(), c.step);
        wxBitmapButton* sel = c.span == 60     ? ToolbarControl(ID_SPAN_1MIN)
                              : c.span == 600  ? ToolbarControl(ID_SPAN_10MIN)
                              : c.span == 3600 ? ToolbarControl(ID_SPAN_1HOUR)
                                               : ToolbarControl(ID_SPAN_MANUAL);
        EXPECT_TRUE(SameBitmap(sel->GetBitmapLabel(), LoadIconBitmap(c.selIcon)));
    }
}

TEST_F(NavigationTest, ButtonsReachTheSpansAndARepeatDoesNothing)
{
    Review(4000);
    Click(ID_SPAN_1HOUR);
    EXPECT_EQ(WindowLength(), 3600) << "the hour in force: nothing happens";
    Click(ID_SPAN_10MIN);
    EXPECT_EQ(Inside().SpanSeconds(), 600);
    EXPECT_EQ(WindowLength(), 600);

    // Put the cursor on; a new window would switch it off.
    Graph().HandleMouse(wxPoint((Plot().GetLeft() + Plot().GetRight()) / 2,
                                (Plot().GetTop() + Plot().GetBottom()) / 2));
    // The cursor serves as the probe for the next click: if it were off already, finding it
    // unchanged would prove nothing.
    ASSERT_TRUE(Inside(Graph()).CursorOn());
    Click(ID_SPAN_10MIN);
    EXPECT_TRUE(Inside(Graph()).CursorOn()) << "the span in force is not shown again";
    // The second call repeats a span that is no number of seconds; -1 must stay in force and still
    // let the one-minute button work afterwards.
    m_frame->SetViewSpan(-1);
    m_frame->SetViewSpan(-1);
    EXPECT_EQ(Inside().SpanSeconds(), -1);
    Click(ID_SPAN_1MIN);
    EXPECT_EQ(WindowLength(), 60);
}

TEST_F(NavigationTest, MovesByGridAndPageClampedAtBothEnds)
{
    Review(5000);
    m_frame->SetViewSpan(600); // the window of a file starts at 0
    ASSERT_EQ(Graph().WindowFirst(), 0);
    struct Step
    {
        const char* why;
        int button;
        int first;
    };
    // Each row starts where the one before it ended, so the order matters. A grid step is 60
    // samples and a page is 600. The last start is 5000 - 600 = 4400: a page on from 4200 would
    // reach 4800 and is cut back to 4400.
    const Step steps[] = {
        {"left at the start stays", ID_MOVE_LEFT_PAGE, 0},
        {"right by a grid step", ID_MOVE_RIGHT_GRID, 60},
        {"right by a page", ID_MOVE_RIGHT_PAGE, 660},
        {"left by a grid step", ID_MOVE_LEFT_GRID, 600},
        {"pages to the end", ID_MOVE_RIGHT_PAGE, 1200},
        {"", ID_MOVE_RIGHT_PAGE, 1800},
        {"", ID_MOVE_RIGHT_PAGE, 2400},
        {"", ID_MOVE_RIGHT_PAGE, 3000},
        {"", ID_MOVE_RIGHT_PAGE, 3600},
        {"", ID_MOVE_RIGHT_PAGE, 4200},
        {"the last window ends with the recording", ID_MOVE_RIGHT_PAGE, 4400},
        {"and stays there", ID_MOVE_RIGHT_GRID, 4400},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        Click(s.button);
        EXPECT_EQ(Graph().WindowFirst(), s.first);
        EXPECT_EQ(WindowLength(), 600);
    }
}

TEST_F(NavigationTest, DisplaySetupRoundTrip)
{
    // Long enough to hold the 25-hour window set next, which 90000 samples would only just fill.
    Review(100000);
    m_frame->SetViewSpan(90000); // 25 hours
    int shownHours = -1;
    int shownMinutes = -1;
    wxTEST_DIALOG(Click(ID_SPAN_MANUAL), ExpectDialog<CDisplaySetupDlg>([&](auto& d) {
                      CDisplaySetupDlgTestAccess(d).Hour()->GetValue().ToInt(&shownHours);
                      CDisplaySetupDlgTestAccess(d).Minute()->GetValue().ToInt(&shownMinutes);
                      // The dialog's result is the new span in seconds, here 1 h 30 min. The zero
                      // returned by the second dialog below stands for cancel.
                      return 5400;
                  }));
    // The hour field wraps at a day: 90000 s is 25 hours, and 25 - 24 leaves 1 hour and 0 minutes.
    EXPECT_EQ(shownHours, 1);
    EXPECT_EQ(shownMinutes, 0);
    EXPECT_EQ(Inside().SpanSeconds(), 5400);

    m_frame->SetViewSpan(-1);
    // Both flags start as the opposite of what is expected, so the checks fail if the dialog's
    // handler never runs.
    bool ticked = false;
    bool fieldsEnabled = true;
    wxTEST_DIALOG(Click(ID_SPAN_MANUAL), ExpectDialog<CDisplaySetupDlg>([&](auto& d) {
                      const CDisplaySetupDlgTestAccess controls(d);
                      ticked = controls.AllData()->IsChecked();
                      fieldsEnabled =
                          controls.Hour()->IsEnabled() || controls.Minute()->IsEnabled();
                      return 0;
                  }));
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(fieldsEnabled);
    EXPECT_EQ(Inside().SpanSeconds(), -1) << "cancel changes nothing";
}

// The longest length the dialog accepts, and one of 20,000 hours, over a night: the
// window is as long as asked, but the graph holds only the samples it shows.
TEST_F(NavigationTest, LongManualSpansShowWhatTheRecordingHolds)
{
    constexpr int kDay = 86400;
    Review(kDay);
    // 596523 h 14 min is 596523 * 3600 + 14 * 60 = 2147483640 s, seven below the largest 32-bit
    // int. One more minute would overflow it.
    const struct
    {
        const char* why;
        const char* hours;
        const char* minutes;
        int span;
    } cases[] = {
        {"the longest length the dialog accepts", "596523", "14", 2147483640},
        {"20,000 hours", "20000", "0", 72000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        wxTEST_DIALOG(Click(ID_SPAN_MANUAL), ExpectDialog<CDisplaySetupDlg>([&](auto& d) {
                          CDisplaySetupDlgTestAccess(d).Enter(c.hours, c.minutes, false);
                          return PressButton(d, CDisplaySetupDlg::ID_WXBTNOK);
                      }));
        EXPECT_EQ(Inside().SpanSeconds(), c.span);
        EXPECT_EQ(WindowLength(), c.span);
        EXPECT_EQ(Graph().WindowFirst(), 0);
        EXPECT_EQ(Inside(Graph()).Count(0), kDay) << "every sample of the night is shown";
        for (int t = 0; t < 2; ++t) {
            // The bound comes from the recording, 2 * 86401 = 172802 values, while the shorter
            // span alone is 72 million. Storage sized by the window would break it at once.
            EXPECT_LE(Inside(Graph()).HeldValues(t), 2u * (kDay + 1));
            EXPECT_LE(Inside(Graph()).HeldPoints(t), 2u * (kDay + 1));
        }
        // Moving by a page or a grid keeps to the recording.
        Click(ID_MOVE_RIGHT_PAGE);
        Click(ID_MOVE_RIGHT_GRID);
        // The window is longer than the recording, so there is no later start to move to and both
        // clicks leave it at 0.
        EXPECT_EQ(Graph().WindowFirst(), 0);
        EXPECT_EQ(WindowLength(), c.span);
        // A short window afterwards gives the memory back.
        Click(ID_SPAN_1MIN);
        // A bound of 122 values: the buffers must shrink again, not just hold fewer used entries
        // from the long window.
        EXPECT_LE(Inside(Graph()).HeldValues(0), 2u * 61);
    }
}

TEST_F(NavigationTest, DownloadStaysAtOneMinuteAndEmptyAllDataShowsAMinute)
{
    // Review asks for an hour at its end, but in ViewCom that request is ignored, which is why the
    // span reads 60 here.
    Review(100, ViewCom);
    EXPECT_EQ(Inside().SpanSeconds(), 60);
    const int before = WindowLength();
    m_frame->SetViewSpan(3600);
    EXPECT_EQ(Inside().SpanSeconds(), 60);
    EXPECT_EQ(WindowLength(), before) << "nothing is shown anew";

    m_frame->SetViewState(ViewNotActive);
    // The session is emptied while no view is active, and the file view then opens on zero
    // samples. All data would be a window of length 0; it becomes 60 while the span itself stays
    // -1.
    Inside().Session().Reset();
    m_frame->SetViewState(ViewFile);
    m_frame->SetViewSpan(-1);
    EXPECT_EQ(Inside().SpanSeconds(), -1);
    EXPECT_EQ(WindowLength(), 60);
}

TEST_F(NavigationTest, RightButtonMovesWhatItGrabbedWithinItsZone)
{
    Review(4000);
    CTrendGraph& g = Graph();
    const wxRect plot = g.PlotArea();
    const int midY = (plot.GetTop() + plot.GetBottom()) / 2;
    const int plotX = (plot.GetLeft() + plot.GetRight()) / 2;

    // Five pixels above the plot is beyond the scale, so the level stops at its upper end of 100.
    // The motion below the plot does the same at the lower end, 70.
    Mouse(wxEVT_RIGHT_DOWN, wxPoint(plot.GetLeft() / 2, plot.GetTop() - 5));
    EXPECT_EQ(Inside(g).RefLevel(0), 100) << "left margin above the plot: SpO2 level at the top";
    Mouse(wxEVT_MOTION, wxPoint(plot.GetLeft() / 2, plot.GetBottom() + 5), true);
    EXPECT_EQ(Inside(g).RefLevel(0), 70) << "dragged down in the same margin";
    // The button is still held, but the drag belongs to the margin where it began. Entering the
    // plot must neither move the level nor turn the cursor on.
    Mouse(wxEVT_MOTION, wxPoint(plotX, midY), true);
    EXPECT_FALSE(Inside(g).CursorOn()) << "leaving the zone stops the drag";
    EXPECT_EQ(Inside(g).RefLevel(0), 70);

    Mouse(wxEVT_RIGHT_DOWN, wxPoint(plotX, midY));
    EXPECT_TRUE(Inside(g).CursorOn());
    const int index = Inside(g).CursorIndex();
    // Half way down the margin, a level drag would set a value between 70 and 100. The level
    // staying at 70 shows that the zone was fixed by the press.
    Mouse(wxEVT_MOTION, wxPoint(plot.GetLeft() / 2, midY), true);
    EXPECT_EQ(Inside(g).RefLevel(0), 70) << "a cursor drag never sets a level";
    // No new press is sent: the cursor drag outlives its detour through the margin. The pointer is
    // 40 pixels right of where it was grabbed, hence the larger index.
    Mouse(wxEVT_MOTION, wxPoint(plotX + 40, midY), true);
    EXPECT_GT(Inside(g).CursorIndex(), index) << "back in the plot, the cursor follows";
}

TEST_F(NavigationTest, ShiftDragMarksAndCtrlDragUnmarks)
{
    Review(4000);
    m_frame->SetViewSpan(60);
    const int y = (Plot().GetTop() + Plot().GetBottom()) / 2;
    // The window starts at sample 0, so point numbers equal sample indices. Starting at 0 also
    // checks that the first sample counts as a drag start, since -1 is the value for no drag.
    const int x0 = XOfPoint(0);
    const int x25 = XOfPoint(25);

    m_shift = true;
    Mouse(wxEVT_LEFT_DOWN, wxPoint(x0, y));
    Mouse(wxEVT_MOTION, wxPoint(x25, y));
    EXPECT_TRUE(Inside().RubberBandShown());
    Mouse(wxEVT_LEFT_UP, wxPoint(x25, y));
    // A mark maps its first sample to its last one.
    const std::map<int32_t, int32_t> marked = {{0, 25}};
    EXPECT_EQ(Inside().Session().Artifacts(), marked);
    EXPECT_EQ(Inside().DragStartIndex(), -1);

    // The same stretch is dragged again with Ctrl, so the whole mark goes and no remainder is left
    // in the map.
    m_shift = false;
    m_ctrl = true;
    Mouse(wxEVT_LEFT_DOWN, wxPoint(x0, y));
    Mouse(wxEVT_MOTION, wxPoint(x25, y));
    Mouse(wxEVT_LEFT_UP, wxPoint(x25, y));
    EXPECT_TRUE(Inside().Session().Artifacts().empty());
}

TEST_F(NavigationTest, DragsThatMarkNothing)
{
    Review(4000);
    m_frame->SetViewSpan(60);
    const int y = (Plot().GetTop() + Plot().GetBottom()) / 2;
    const int x5 = XOfPoint(5);
    const int x20 = XOfPoint(20);

    m_shift = true;
    Mouse(wxEVT_LEFT_DOWN, wxPoint(x5, y));
    Mouse(wxEVT_MOTION, wxPoint(x20, y));
    // The pointer has been away and comes back, so what counts is where the button is released,
    // not how far the drag reached.
    Mouse(wxEVT_MOTION, wxPoint(x5, y));
    Mouse(wxEVT_LEFT_UP, wxPoint(x5, y));
    EXPECT_TRUE(Inside().Session().Artifacts().empty())
        << "released over the sample where it began";

    Mouse(wxEVT_LEFT_DOWN, wxPoint(x5, y));
    Mouse(wxEVT_MOTION, wxPoint(x20, y));
    ASSERT_TRUE(Inside().RubberBandShown());
    m_shift = false; // Shift released before the button
    // A key change sends no mouse event here, so the rectangle stays until this motion makes the
    // frame read the key again.
    Mouse(wxEVT_MOTION, wxPoint(x20 + 1, y));
    EXPECT_FALSE(Inside().RubberBandShown()) << "the next move erases the rectangle";
    Mouse(wxEVT_LEFT_UP, wxPoint(x20, y));
    EXPECT_TRUE(Inside().Session().Artifacts().empty());
}

// A drag that leaves the view keeps its rectangle inside the view, over the
// toolbar strips never; releasing the button erases it however the drag ends.
TEST_F(NavigationTest, RubberBandStaysInTheViewAndIsErasedAtTheEnd)
{
    Review(4000);
    m_frame->SetViewSpan(60);
    const wxRect view = Inside().Display().OuterRect();
    const int y = (Plot().GetTop() + Plot().GetBottom()) / 2;
    const int x5 = XOfPoint(5);
    const int x20 = XOfPoint(20);

    m_shift = true;
    // One press serves all three cases: each motion continues the same drag, and the rectangle
    // must be cut to the view each time.
    Mouse(wxEVT_LEFT_DOWN, wxPoint(x20, y));
    struct Case
    {
        const char* why;
        wxPoint pointer;
    };
    const Case outside[] = {
        {"down over the toolbar strips", {x5, view.GetBottom() + 30}},
        {"left of the window", {-50, y}},
        {"above and right of the window", {view.GetRight() + 100, -20}},
    };
    for (const Case& c : outside) {
        SCOPED_TRACE(c.why);
        Mouse(wxEVT_MOTION, c.pointer);
        ASSERT_TRUE(Inside().RubberBandShown());
        EXPECT_FALSE(Inside().RubberBand().IsEmpty());
        EXPECT_TRUE(view.Contains(Inside().RubberBand())) << "view " << view.GetBottom();
    }

    // Released outside the view: the rectangle goes with the drag.
    Mouse(wxEVT_LEFT_UP, wxPoint(x20, view.GetBottom() + 30));
    EXPECT_FALSE(Inside().RubberBandShown());
    // What a release below the view marks is not laid down here. The marks are only kept to show
    // that the second drag adds none.
    const auto marked = Inside().Session().Artifacts();
    EXPECT_TRUE(Inside().RubberBand().IsEmpty());

    // Shift let go before the button, without a move between: the release ends it.
    Mouse(wxEVT_LEFT_DOWN, wxPoint(x5, y));
    Mouse(wxEVT_MOTION, wxPoint(x20, y));
    ASSERT_TRUE(Inside().RubberBandShown());
    m_shift = false;
    Mouse(wxEVT_LEFT_UP, wxPoint(x20, y));
    EXPECT_FALSE(Inside().RubberBandShown());
    EXPECT_EQ(Inside().DragStartIndex(), -1);
    // Shift is down again but no button is: a start index left over from the ended drag would
    // bring the rectangle back on this motion.
    m_shift = true;
    Mouse(wxEVT_MOTION, wxPoint(x5, y));
    EXPECT_FALSE(Inside().RubberBandShown()) << "no rectangle from a drag that has ended";
    EXPECT_EQ(Inside().Session().Artifacts(), marked) << "nor a mark";
}
