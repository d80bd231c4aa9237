#pragma once

#include <cstdint>

// Report types, in the numbering of the Print Settings dialog and g_reportType.
enum ReportType
{
    ReportSummary = 0,
    ReportOximetry = 1,
    ReportStripChart = 2,
    ReportFullStudy = 3,
    // The standard oximetry indices beside the report's figures of a like name.
    ReportStandardIndices = 4,
};
constexpr int32_t kReportTypeCount = 5;

// How many pages a report has. Every report has one page except the Full Study,
// which prints three view windows of `windowSamples` samples a page until the
// recording's `sampleCount` samples are covered; a window of no length gives one page.
int32_t ReportPageCount(int32_t reportType, uint32_t sampleCount, uint32_t windowSamples);
