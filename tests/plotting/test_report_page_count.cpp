/*
 * Checks how many pages a report takes and whether a chosen window can be printed as asked. Only
 * the Full Study grows with the recording; the other types tested are one page whatever the
 * window. CheckReportWindow gives a strip chart and a Full Study different reasons to object: too
 * few samples to draw, or too many pages.
 */
#include "plotting/report_page_count.h"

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
    // A page holds three windows and a started page counts in full: 7200 / (3 * 600) is exactly 4,
    // and one sample more makes 5. A window of 0 would mean a division by zero, so it has a result
    // of its own, 1. Three windows of 0x7FFFFFFF seconds are 6442450941, more than 32 bits can
    // hold.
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

TEST(ReportPageCount, WindowsThatCannotBePrintedAsAsked)
{
    using Check = ReportWindowCheck;
    struct Case
    {
        const char* why;
        int32_t type;
        uint32_t samples;
        uint32_t first;
        uint32_t last;
        Check check;
    };
    // A strip needs two samples from its first position on: 14398 of 14400 leaves two, 14399 only
    // one. For the Full Study the window length is last minus first, and 200 pages is the highest
    // count accepted: 36000 / 180 = 200 passes, while 36001 needs 201. The positions 20000 to
    // 20600 lie past the end, yet only their difference of 600 matters.
    const Case cases[] = {
        {"the first hour of a night", ReportStripChart, 14400, 0, 3600, Check::Printable},
        {"the last hour, partly past the end, prints as the view shows it", ReportStripChart, 14400,
         13800, 17400, Check::Printable},
        {"a window from the last two samples draws them", ReportStripChart, 14400, 14398, 14998,
         Check::Printable},
        {"one sample is no line: the strip would draw nothing", ReportStripChart, 14400, 14399,
         14999, Check::EmptyStrip},
        {"a strip from the end on would be an empty page", ReportStripChart, 14400, 14400, 15000,
         Check::EmptyStrip},
        {"far past the end", ReportStripChart, 14400, 0x7FFFFFFF, 0xFFFFFFFE, Check::EmptyStrip},
        {"an empty recording has nothing to strip", ReportStripChart, 0, 0, 3600,
         Check::EmptyStrip},
        {"the longest window of the 32-bit span is one page", ReportStripChart, 14400, 0,
         0x7FFFFFFF, Check::Printable},
        {"the Full Study counts from the start: the window's place does not matter",
         ReportFullStudy, 14400, 20000, 20600, Check::Printable},
        {"a night of ten hours at one minute: 200 pages, the most without asking", ReportFullStudy,
         36000, 0, 60, Check::Printable},
        {"one window more is a page too many", ReportFullStudy, 36001, 0, 60, Check::ManyPages},
        {"a 1-second window of a day: 28,800 pages", ReportFullStudy, 86400, 0, 1,
         Check::ManyPages},
        {"the longest recording at one minute: 486 pages", ReportFullStudy, 87382, 500, 560,
         Check::ManyPages},
        {"a window of no length prints one page", ReportFullStudy, 86400, 600, 600,
         Check::Printable},
        {"the one-page reports never have many", ReportSummary, 86400, 0, 1, Check::Printable},
        {"nor a window past the end", ReportOximetry, 86400, 90000, 90060, Check::Printable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CheckReportWindow(c.type, c.samples, c.first, c.last), c.check);
    }
}
