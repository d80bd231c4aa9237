/*
 * Fills a session header and compares the whole text that MoreInfoText makes of it, so a change to
 * a label, tab or line end shows up too.
 */
#include "data/more_info.h"
#include "data/session_header.h"

#include <gtest/gtest.h>

TEST(MoreInfo, TextOfTheHeader)
{
    struct Case
    {
        const char* why;
        // One sample a second means n samples span n - 1 seconds: 90062 gives 90061 = 25 * 3600 +
        // 60 + 1, shown as 25 hours, 1 minute and 1 second. Zero samples must give 0, not an
        // unsigned 0 - 1.
        uint32_t samples;
        // Code 1 reads "male" and 2 "female"; 0 leaves the text empty but keeps its line.
        int sex;
        const char* length;
        const char* sexText;
    };
    const Case cases[] = {
        {"under a minute", 60, 1, "59 sec.", "male"},
        {"61 samples last one minute", 61, 2, "1 min 0 sec.", "female"},
        {"3601 samples last one hour", 3601, 0, "1 hour 0 min 0 sec.", ""},
        {"hours are not wrapped at a day", 90062, 0, "25 hour 1 min 1 sec.", ""},
        {"a session without samples lasts nothing", 0, 0, "0 sec.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SessionHeader header;
        header.sampleCount = c.samples;
        header.sex = c.sex;
        header.age = 54;
        header.height = 178;
        header.weight = 92;
        header.SetPatientName("Smith");
        header.SetStartTime("03/05/24 12:30:00");
        header.SetComments("restless");
        const wxString expected = wxString("Name\t: Smith\n") + "Start Time : 03/05/24 12:30:00\n" +
                                  "Time Length : " + c.length + "\n" + "Sex\t: " + c.sexText +
                                  "\n" + "Age\t: 54\n" + "Height / cm : 178\n" +
                                  "Weight / kg : 92\n" + "Comments : \nrestless";
        EXPECT_EQ(MoreInfoText(header), expected);
    }
}
