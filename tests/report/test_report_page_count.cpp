/*
 * Checks ReportPageCount against a table of report types, sample counts and window lengths, with
 * the edge cases beside the plain ones.
 */
#include "report/report_page_count.h"

#include <gtest/gtest.h>

TEST(ReportPageCount, FullStudyPrintsThreeWindowsAPage)
{
    struct Case
    {
        const char* why;
        int32_t type;
        uint32_t samples;
        uint32_t window;
        int32_t pages;
    };
    // A full study page holds three windows and a started page counts whole: 7200 / (3 x 600) is
    // exactly 4, and 7201 leaves one sample over, giving 5. Zero samples or a zero window must
    // still give 1.
    const Case cases[] = {
        {"two hours at ten minutes: 1800 samples a page", ReportFullStudy, 7200, 600, 4},
        {"an hour's window covers two hours on one page", ReportFullStudy, 7200, 3600, 1},
        {"one sample more starts a page of its own", ReportFullStudy, 7201, 600, 5},
        {"a window of no length still prints a page", ReportFullStudy, 7200, 0, 1},
        {"an empty session prints its one page", ReportFullStudy, 0, 600, 1},
        {"three windows near the 32-bit limit do not overflow", ReportFullStudy, 87382, 0x7FFFFFFF,
         1},
        {"the other reports are one page", ReportSummary, 7200, 600, 1},
        {"the other reports are one page", ReportOximetry, 7201, 600, 1},
        {"even the strip of a long recording", ReportStripChart, 87382, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ReportPageCount(c.type, c.samples, c.window), c.pages);
    }
}
