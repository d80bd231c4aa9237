#pragma once

#include "report/report_page.h"

#include <functional>

// Something that draws a report page as RenderReportPage does: the printout and the
// Print Settings pictures take one, so that a test can stand in for the renderer.
using ReportPageRenderer =
    std::function<void(int32_t reportType, wxDC& dc, const wxSize& pageSize, bool colour,
                       int32_t page, const ReportSource& source)>;
