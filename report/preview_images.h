#pragma once

#include "analysis/analysis_criteria.h"
#include "report/page_renderer.h"
#include "plotting/report_page_count.h"

#include <array>

#include <wx/bitmap.h>

// The size of the Print Settings dialog's picture of a report page.
constexpr int kPreviewImageWidth = 170;
constexpr int kPreviewImageHeight = 240;

// The first page of each report type (indexed by ReportType) drawn from the sample
// recording, analysed by `criteria`, by `render`, the report page renderer itself
// unless a test stands in.
std::array<wxBitmap, kReportTypeCount>
DrawPreviewImages(const AnalysisCriteria& criteria,
                  const ReportPageRenderer& render = RenderReportPage);
