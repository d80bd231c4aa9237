#pragma once

#include <cstdint>

// Report types, in the numbering of the Print Settings dialog.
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

// A report of more pages than this is printed only when the user says that he means
// it. A night of ten hours at the 1-minute scale is 200 pages; a 1-second window
// of a day would be 28,800 pages and some 290 MB of PDF.
constexpr int32_t kManyReportPages = 200;

// What stands in the way of printing a report of the view's window
// [windowFirst, windowLast) of a recording of `sampleCount` samples.
enum class ReportWindowCheck
{
    Printable,
    // A Strip Chart of a window that starts at the recording's last sample or
    // after it: a strip needs two samples to draw anything, so its page would be
    // empty.
    EmptyStrip,
    // More than kManyReportPages pages.
    ManyPages,
};

ReportWindowCheck CheckReportWindow(int32_t reportType, uint32_t sampleCount, uint32_t windowFirst,
                                    uint32_t windowLast);
