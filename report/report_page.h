#pragma once

#include "analysis/analysis_criteria.h"

#include <array>
#include <cstdint>

#include <wx/gdicmn.h>

class CSessionData;
struct SessionHeader;
class wxDC;

// What a report page is drawn from: the session of the selected view with its
// analysis results, its header, the criteria of its last analysis pass, the graph
// ranges of the Graph Setting dialog, the view's window (Strip Chart and Full
// Study print the samples [windowFirst, windowLast) the screen shows), and the
// report's page count for the Full Study footer.
struct ReportSource
{
    const CSessionData* session = nullptr;
    const SessionHeader* header = nullptr;
    AnalysisCriteria criteria;
    std::array<int32_t, 4> graphRanges{{100, 70, 120, 50}}; // SpO2 max, min; pulse max, min
    uint32_t windowFirst = 0;
    uint32_t windowLast = 3600;
    int32_t pageCount = 1;
};

// Draws page `page` (from 1) of report `reportType` (ReportType) on `dc`, whose
// logical page is `pageSize` units; `colour` false draws every trace in black.
void RenderReportPage(int32_t reportType, wxDC& dc, const wxSize& pageSize, bool colour,
                      int32_t page, const ReportSource& source);
