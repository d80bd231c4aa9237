#include "app/velora_frm.h"
#include "interchange/recording_open.h"
#include "display/device_display.h"
#include "display/trend_graph.h"
#include "display/trend_picture.h"
#include "plotting/trend_scale.h"
#include "tests/support/cli_run.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/gui_test.h"
#include "tests/support/trend_graph_test_access.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/file.h>

namespace {

class CliPlotTest : public FrameFixture
{
protected:
    // The view of the frame, opened on `path`, showing all data at `size`.
    wxImage ViewPicture(const std::string& path, const wxSize& size)
    {
        EXPECT_TRUE(m_frame->OpenReviewFile(path));
        m_frame->SetViewSpan(-1);
        CDeviceDisplay& view = Inside().Display();
        view.SetRect(wxRect(wxPoint(0, 0), size));
        wxBitmap bitmap(size);
        {
            wxMemoryDC dc(bitmap);
            view.Paint(dc, true, true);
        }
        return bitmap.ConvertToImage();
    }
};

wxImage LoadPicture(const std::string& path)
{
    wxImage picture;
    EXPECT_TRUE(picture.LoadFile(path, wxBITMAP_TYPE_PNG)) << path;
    return picture;
}

} // namespace

// velora-cli draws the demo night without a display, and the picture is the view's
// own, pixel for pixel: the frame's view showing all data at the same size.
TEST_F(CliPlotTest, TheDemoNightIsDrawnAsTheViewDrawsIt)
{
    const std::string out = TempPath("demo.png");
    CliRun run = RunCli({"plot", VELORA_DEMO_FILE, "--out", out}, true);
    ASSERT_EQ(run.status, 0) << run.err;
    const wxImage picture = LoadPicture(out);
    ASSERT_EQ(picture.GetSize(), wxSize(1600, 900));
    EXPECT_TRUE(SameImage(picture, ViewPicture(VELORA_DEMO_FILE, wxSize(1600, 900))));

    // A few samples of the night sit on their trace in the view's colour, at the
    // row the view's rule gives, where the other trace does not cover them.
    const CSessionData& session = Inside().Session();
    const CTrendGraph& graph = Inside().Display().Graph();
    const int span = Inside(graph).Span(0);
    const wxRect plot = graph.PlotArea();
    ASSERT_EQ(span, static_cast<int>(session.Count()));
    int checked = 0;
    for (int k = 1000; k < span && checked < 8; k += 3001) {
        const Sample* s = session.SampleAt(static_cast<uint32_t>(k));
        const int x = PointToX(k, span, plot.GetLeft(), plot.GetRight());
        const int spo2Y = ValueToY(s->spo2, 70, 100, plot.GetTop(), plot.GetBottom());
        const int pulseY = ValueToY(s->pulse, 30, 255, plot.GetTop(), plot.GetBottom());
        if (s->spo2 < 71 || s->pulse < 35 || std::abs(spo2Y - pulseY) < 10)
            continue;
        const wxColour spo2(picture.GetRed(x, spo2Y), picture.GetGreen(x, spo2Y),
                            picture.GetBlue(x, spo2Y));
        const wxColour pulse(picture.GetRed(x, pulseY), picture.GetGreen(x, pulseY),
                             picture.GetBlue(x, pulseY));
        EXPECT_EQ(spo2, ViewSpO2Colour()) << "sample " << k << " at (" << x << ", " << spo2Y << ")";
        EXPECT_EQ(pulse, ViewPulseColour())
            << "sample " << k << " at (" << x << ", " << pulseY << ")";
        ++checked;
    }
    EXPECT_GE(checked, 6);
}

// A window is placed as the view places it, and a CSV file draws as the session
// file of the same samples.
TEST_F(CliPlotTest, AWindowOfACsvFileIsTheViewsWindow)
{
    std::string text = "Time,SpO2,PR\n";
    std::vector<Sample> samples;
    for (int i = 0; i < 4000; ++i) {
        const Sample s{static_cast<uint8_t>(60 + i % 40), static_cast<uint8_t>(85 + i / 7 % 15)};
        samples.push_back(s);
        text +=
            std::to_string(i) + "," + std::to_string(s.spo2) + "," + std::to_string(s.pulse) + "\n";
    }
    const std::string csv = TempPath("window.csv");
    WriteBytes(csv, std::vector<uint8_t>(text.begin(), text.end()));
    const std::string out = TempPath("window.png");
    CliRun run = RunCli({"plot", csv, "--out", out, "--window", "3500:600", "--size", "640x360",
                         "--mark", "3700:30"},
                        true);
    ASSERT_EQ(run.status, 0) << run.err;

    // Ten minutes from 3500 reach past the end: the view shows the last ten minutes.
    SessionHeader header;
    CSessionData session;
    wxFile file(csv);
    ASSERT_TRUE(OpenRecordingFile(file, header, session, AnalysisCriteria()));
    session.ReplaceArtifacts({{3700, 30}});
    TrendPictureWindow window;
    window.wholeRecording = false;
    window.first = 3400;
    window.length = 600;
    EXPECT_TRUE(
        SameImage(LoadPicture(out), DrawTrendPicture(session, header, window, wxSize(640, 360))));
}
