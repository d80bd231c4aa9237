#pragma once

#include "analysis/analysis_criteria.h"

#include <array>
#include <string>
#include <vector>

class CSessionData;
struct SessionHeader;

// The headings of the report's tables.
constexpr const char* kEventDataHeading = "Event Data";
constexpr const char* kSpO2ColumnHeading = "SpO2";
constexpr const char* kPulseColumnHeading = "Pulse";
constexpr const char* kSpO2DataHeading = "%SpO2 Data";
constexpr const char* kPulseDataHeading = "Pulse Data";
constexpr const char* kSpO2LevelHeading = "%SpO2 Level";
constexpr const char* kEventsHeading = "Events";
constexpr const char* kBelowHeading = "Below(%)";
constexpr const char* kTimeHeading = "Time(%)";
constexpr const char* kCriteriaHeading = "Analysis Parameters";

// What a figure prints when it cannot be given (no event, no sample).
constexpr const char* kNoFigure = "----";

// One printed row: its label and its figures, left to right, each exactly as
// printed before the report pads it into its cell.
struct FigureRow
{
    std::string label;
    std::vector<std::string> values;
};

// Every figure a report page prints about one session, as text.
struct ReportFigures
{
    std::vector<FigureRow> eventTable;        // SpO2 and pulse column
    std::vector<FigureRow> spo2Data;          // one value each
    std::vector<FigureRow> pulseData;         // one value each
    std::vector<FigureRow> eventDistribution; // "  99 - 95" ... "  34 - 30"
    std::vector<FigureRow> timeBelow;         // "  100" ... "   35"
    std::string duration;                     // "HH:MM:SS", hours not wrapped
    std::string analysed;                     // duration less the artifact ranges
    std::array<std::string, 2> criteriaText;  // desaturation and pulse sentences
};

// Asks the statistics of the session's last analysis pass afresh; the duration
// figures come from the header's sample count.
ReportFigures ComputeReportFigures(const CSessionData& session, const SessionHeader& header,
                                   const AnalysisCriteria& criteria);
