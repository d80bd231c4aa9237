#pragma once

#include "analysis/analysis_criteria.h"

#include <array>
#include <cstdint>

class CSessionData;
struct SessionHeader;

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
