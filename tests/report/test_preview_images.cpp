/*
 * Checks the pictures DrawPreviewImages returns, first with a recording renderer and then with its
 * default one. The first test passes a lambda that logs the arguments of each call and inks part
 * of the page, then compares the log and the returned bitmaps by report type. The second leaves
 * the renderer out and looks only at two opposite corners of the paper.
 */
#include "data/session_data.h"
#include "plotting/preview_demo.h"
#include "report/preview_images.h"
#include "plotting/report_page_count.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <vector>

#include <wx/dc.h>

TEST(PreviewImages, EachIsTheFirstPageOfItsReportDrawnByTheRenderer)
{
    struct Call
    {
        int32_t type;
        wxSize page;
        bool colour;
        int32_t pageNumber;
        uint32_t samples;
        uint32_t windowFirst;
        uint32_t windowLast;
        int32_t pageCount;
        int32_t desatDrop;
    };
    std::vector<Call> calls;
    // Stands in for the page renderer: inks the top-left quarter of the page.
    auto render = [&](int32_t type, wxDC& dc, const wxSize& page, bool colour, int32_t pageNumber,
                      const ReportSource& source) {
        // The figures are copied out of `source` here, since the checks run after
        // DrawPreviewImages has returned.
        calls.push_back({type, page, colour, pageNumber, source.session->StoredCount(),
                         source.windowFirst, source.windowLast, source.pageCount,
                         source.criteria.desatDrop});
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawRectangle(0, 0, page.x / 2, page.y / 2);
    };
    AnalysisCriteria criteria;
    criteria.desatDrop = 3;
    const std::array<wxBitmap, kReportTypeCount> images = DrawPreviewImages(criteria, render);

    // Ends the test on a wrong number of calls, as the loop below indexes `calls` by report type.
    ASSERT_EQ(calls.size(), static_cast<size_t>(kReportTypeCount));
    for (int32_t type = 0; type < kReportTypeCount; ++type) {
        SCOPED_TRACE(type);
        const Call& call = calls[static_cast<size_t>(type)];
        EXPECT_EQ(call.type, type);
        // A page of A4's proportions (210 x 297), a whole multiple of the picture.
        EXPECT_EQ(call.page.x % 170, 0);
        // Cross-multiplied to compare the ratio exactly in whole numbers; 240 / 170 is 1.412
        // against A4's 1.414, within the tolerance below.
        EXPECT_EQ(call.page.x * 240, call.page.y * 170);
        EXPECT_NEAR(double(call.page.y) / call.page.x, 297.0 / 210, 0.01);
        EXPECT_TRUE(call.colour);
        EXPECT_EQ(call.pageNumber, 1);
        EXPECT_EQ(call.samples, kPreviewDemoSeconds);
        EXPECT_EQ(call.windowFirst, kPreviewDemoWindowFirst);
        EXPECT_EQ(call.windowLast, kPreviewDemoWindowLast);
        EXPECT_EQ(call.pageCount, type == ReportFullStudy ? 4 : 1);
        EXPECT_EQ(call.desatDrop, 3) << "the criteria given";

        const wxBitmap& image = images[static_cast<size_t>(type)];
        ASSERT_EQ(image.GetSize(), wxSize(170, 240));
        // In a 170 x 240 picture the ink ends at (85, 120), so (40, 60) lies inside it and (130,
        // 180) outside.
        EXPECT_EQ(PixelAt(image, 40, 60), *wxBLACK) << "what the renderer drew";
        EXPECT_EQ(PixelAt(image, 130, 180), *wxWHITE) << "the blank page";
    }
}

TEST(PreviewImages, ThePageRendererDrawsOnAWhitePage)
{
    for (const wxBitmap& image : DrawPreviewImages(AnalysisCriteria())) {
        ASSERT_EQ(image.GetSize(), wxSize(170, 240));
        // The paper's edge is white whatever the page holds.
        EXPECT_EQ(PixelAt(image, 0, 0), *wxWHITE);
        EXPECT_EQ(PixelAt(image, 169, 239), *wxWHITE);
    }
}
