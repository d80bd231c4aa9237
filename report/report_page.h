#pragma once

#include "report/report_source.h"

#include <cstdint>

#include <wx/gdicmn.h>

class wxDC;

// Draws page `page` (from 1) of report `reportType` (ReportType) on `dc`, whose
// logical page is `pageSize` units; `colour` false draws every trace in black.
void RenderReportPage(int32_t reportType, wxDC& dc, const wxSize& pageSize, bool colour,
                      int32_t page, const ReportSource& source);
