#include "plotting/report_page_count.h"

int32_t ReportPageCount(int32_t reportType, uint32_t sampleCount, uint32_t windowSamples)
{
    if (reportType != ReportFullStudy || windowSamples == 0) {
        return 1;
    }
    // In 64 bits: three windows of a span near the 32-bit limit do not fit in 32.
    const uint64_t perPage = 3ull * windowSamples;
    const uint64_t pages = (sampleCount + perPage - 1) / perPage;
    return pages == 0 ? 1 : static_cast<int32_t>(pages);
}

ReportWindowCheck CheckReportWindow(int32_t reportType, uint32_t sampleCount, uint32_t windowFirst,
                                    uint32_t windowLast)
{
    // The Full Study counts its windows from the recording's start, so only the
    // window's length matters to it; the Strip Chart prints the window itself.
    if (reportType == ReportStripChart && static_cast<uint64_t>(windowFirst) + 1 >= sampleCount)
        return ReportWindowCheck::EmptyStrip;
    const uint32_t length = windowLast > windowFirst ? windowLast - windowFirst : 0;
    if (ReportPageCount(reportType, sampleCount, length) > kManyReportPages)
        return ReportWindowCheck::ManyPages;
    return ReportWindowCheck::Printable;
}
