#pragma once

#include "report/report_page.h"

#include <array>
#include <functional>

#include <wx/bitmap.h>

// The size of the Print Settings dialog's picture of a report page.
constexpr int kPreviewImageWidth = 170;
constexpr int kPreviewImageHeight = 240;

using ReportPageRenderer =
    std::function<void(int32_t reportType, wxDC& dc, const wxSize& pageSize, bool colour,
                       int32_t page, const ReportSource& source)>;

// The first page of each report type (indexed by ReportType) drawn from the sample
// recording by `render`, the report page renderer itself unless a test stands in.
std::array<wxBitmap, 4> DrawPreviewImages(const ReportPageRenderer& render = RenderReportPage);
