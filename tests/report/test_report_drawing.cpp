#include "data/session_data.h"
#include "data/session_header.h"
#include "report/report_fonts.h"
#include "report/report_page.h"
#include "plotting/report_page_count.h"
#include "report/report_painter.h"
#include "tests/support/gui_test.h"
#include "tests/support/session_builder.h"

#include <cairo.h>

#include <cmath>
#include <memory>

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

namespace {

bool Greenish(const wxColour& c)
{
    return c.Green() > 150 && c.Red() < 100 && c.Blue() < 100;
}

bool Reddish(const wxColour& c)
{
    return c.Red() > 150 && c.Green() < 100 && c.Blue() < 100;
}

int CountPixels(const wxImage& image, bool (*match)(const wxColour&), int row = -1)
{
    int count = 0;
    for (int y = row < 0 ? 0 : row; y < (row < 0 ? image.GetHeight() : row + 1); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += match(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
    return count;
}

// A chart on a white bitmap: 400 × 300 from (60, 20), SpO2 100..70, so that the
// level k lies on row 319 - 10k.
struct ChartPicture
{
    ReportSource source;
    ReportPainter painter{source};
    wxBitmap bitmap{520, 360, 24};

    ChartPicture() { painter.PrepareReportPage(wxSize(600, 850), true); }

    wxImage Draw(const std::vector<int32_t>& values, int32_t level,
                 const std::map<int32_t, int32_t>* bands = nullptr)
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        painter.DrawChart(dc, wxRect(60, 20, 400, 300), values, 100, 70, 10, painter.m_spo2Pen,
                          level, false, nullptr, 0, bands);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
};

TEST(ReportChart, ArtifactBandIsGrey)
{
    ChartPicture picture;
    const std::map<int32_t, int32_t> bands = {{50, 50}};
    const wxImage image = picture.Draw(std::vector<int32_t>(200, 95), -1, &bands);
    // Samples 50..100 of 200 lie from x 160 to 260; row 170 holds neither grid nor trace.
    EXPECT_EQ(wxColour(image.GetRed(210, 170), image.GetGreen(210, 170), image.GetBlue(210, 170)),
              wxColour(128, 128, 128));
    EXPECT_EQ(wxColour(image.GetRed(110, 170), image.GetGreen(110, 170), image.GetBlue(110, 170)),
              *wxWHITE);
}

TEST(ReportChart, ValueAtTheMaximumIsDrawnOnTheLineBelow)
{
    ChartPicture picture;
    const wxImage image = picture.Draw(std::vector<int32_t>(200, 100), -1);
    EXPECT_GT(CountPixels(image, Greenish, 29), 300); // the line of 99
    EXPECT_LT(CountPixels(image, Greenish, 19), 5);   // the top edge, 100
}

TEST(ReportChart, DesaturationLevelIsARedDottedLine)
{
    ChartPicture picture;
    const wxImage at88 = picture.Draw(std::vector<int32_t>(200, 95), 88);
    const int onLine = CountPixels(at88, Reddish, 139);
    EXPECT_GT(onLine, 50);
    EXPECT_LT(onLine, 390); // dotted, not solid
    EXPECT_EQ(CountPixels(picture.Draw(std::vector<int32_t>(200, 95), 60), Reddish), 0);
}

// A session of two hours with one desaturation, and its header.
struct ReportSession
{
    std::unique_ptr<CSessionData> session = std::make_unique<CSessionData>();
    SessionHeader header;
    ReportSource source;

    ReportSession()
    {
        std::vector<Sample> samples(7200, Sample{70, 96});
        for (int i = 1000; i < 1030; ++i)
            samples[i].spo2 = 86;
        FillSession(*session, samples);
        session->RunAnalysis(AnalysisCriteria());
        header.sampleCount = 7200;
        header.SetStartTime("03/05/24 23:30:00");
        header.SetPatientName("Test Patient");
        source.session = session.get();
        source.header = &header;
        source.pageCount = ReportPageCount(ReportFullStudy, 7200, 3600);
    }
};

// What a page puts where, in units of its own page.
struct PageFigures
{
    double bodyTop;
    double textHeight;
    double eventsWidth;
    double summaryHeight;
};

PageFigures Measure(wxDC& dc, const wxSize& page, const ReportSource& source)
{
    ReportPainter painter(source);
    painter.PrepareReportPage(page, true);
    UseUnhintedTextMetrics(dc);
    painter.DrawReportHeader(ReportSummary, dc);
    PageFigures f;
    f.bodyTop = painter.Layout().bodyY;
    dc.SetFont(painter.m_textFont);
    f.textHeight = dc.GetTextExtent("Imn").y;
    f.eventsWidth = dc.GetTextExtent("Events ").x;
    const wxPoint at(painter.Layout().bodyX, painter.Layout().bodyY);
    f.summaryHeight = painter.DrawGraphicSummary(dc, at).y;
    return f;
}

TEST(ReportPage, PreviewAndPrinterPagesHaveTheSameProportions)
{
    ReportSession s;
    // The preview: a memory bitmap a tenth of the printer page.
    wxBitmap bitmap(496, 702, 24);
    wxMemoryDC preview(bitmap);
    const PageFigures small = Measure(preview, wxSize(496, 702), s.source);
    preview.SelectObject(wxNullBitmap);

    // The printer: a 600-dpi A4 page drawn through cairo, scaled to the same picture.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 496, 702);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 0.1, 0.1);
    PageFigures big;
    {
        wxGCDC printer(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        big = Measure(printer, wxSize(4960, 7020), s.source);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    // Text and the chart's rectangle (its left edge follows "Events ", its height
    // the page width) within a unit of the preview page.
    EXPECT_NEAR(small.textHeight, big.textHeight / 10, 1.0);
    EXPECT_NEAR(small.eventsWidth, big.eventsWidth / 10, 1.0);
    EXPECT_NEAR(small.summaryHeight, big.summaryHeight / 10, 2.0);
    // Positions below rows of text drift by the whole units each row's height is
    // measured in: the six rows of the header by no more than half a unit each.
    EXPECT_NEAR(small.bodyTop, big.bodyTop / 10, 3.0);
}

TEST(ReportPage, EveryReportDrawsAndAPageWithoutSessionStaysBlank)
{
    ReportSession s;
    for (int32_t type = ReportSummary; type < kReportTypeCount; ++type) {
        SCOPED_TRACE(type);
        wxBitmap bitmap(496, 702, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            RenderReportPage(type, dc, wxSize(496, 702), true, 1, s.source);
        }
        const wxImage image = bitmap.ConvertToImage();
        EXPECT_GT(CountPixels(image, Greenish), 100);
    }

    wxBitmap bitmap(100, 140, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        RenderReportPage(ReportSummary, dc, wxSize(100, 140), true, 1, ReportSource());
    }
    const wxImage blank = bitmap.ConvertToImage();
    EXPECT_EQ(CountPixels(blank, [](const wxColour& c) { return c != *wxWHITE; }), 0);
}

} // namespace
