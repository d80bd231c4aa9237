/*
 * Makes one thumbnail per report type from a demo recording built in memory. A single ReportSource
 * serves all types, with only its page count changing between them, and each page is rendered
 * large into a bitmap and then shrunk to the picture size.
 */
#include "report/preview_images.h"

#include "data/session_data.h"
#include "data/session_header.h"
#include "plotting/preview_demo.h"
#include "plotting/report_page_count.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

// The page is drawn this many times larger than the picture and then scaled down:
// drawn at the picture's own size the text would be a few pixels of noise.
constexpr int kOversampling = 4;

wxBitmap DrawPreviewImage(const ReportPageRenderer& render, int32_t reportType,
                          const ReportSource& source)
{
    // 170 x 240 becomes a page of 680 x 960.
    const wxSize page(kPreviewImageWidth * kOversampling, kPreviewImageHeight * kOversampling);
    wxBitmap large(page, 24);
    {
        // The inner scope destroys the DC before the bitmap is read, since a bitmap should not be
        // used elsewhere while selected into one.
        wxMemoryDC dc(large);
        // A new bitmap has undefined contents, so the paper is painted first.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        render(reportType, dc, page, true, 1, source);
    }
    wxImage image = large.ConvertToImage();
    image.Rescale(kPreviewImageWidth, kPreviewImageHeight, wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image, 24);
}

} // namespace

std::array<wxBitmap, kReportTypeCount> DrawPreviewImages(const AnalysisCriteria& criteria,
                                                         const ReportPageRenderer& render)
{
    // The source only points to these two locals, so they must live until the last picture is
    // rendered.
    CSessionData record;
    SessionHeader header;
    BuildPreviewDemo(record, header, criteria);

    ReportSource source;
    source.session = &record;
    source.header = &header;
    source.criteria = criteria;
    source.windowFirst = kPreviewDemoWindowFirst;
    source.windowLast = kPreviewDemoWindowLast;

    std::array<wxBitmap, kReportTypeCount> images;
    for (int32_t type = ReportSummary; type < kReportTypeCount; ++type) {
        // Only the Full Study can get more than one page here; the picture shows page 1
        // regardless.
        source.pageCount = ReportPageCount(type, record.StoredCount(),
                                           kPreviewDemoWindowLast - kPreviewDemoWindowFirst);
        images[static_cast<size_t>(type)] = DrawPreviewImage(render, type, source);
    }
    return images;
}
