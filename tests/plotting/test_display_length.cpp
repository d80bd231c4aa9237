/*
 * Checks both directions between the hour and minute fields and a display span in seconds: parsing
 * gives a code or a message, and splitting fills the fields from a span. The two are not exact
 * opposites, since splitting drops seconds and whole days.
 */
#include "plotting/display_length.h"

#include <gtest/gtest.h>

TEST(DisplayLength, OkTurnsFieldsIntoASpan)
{
    const wxString badHour = "Please input valid number for hour.";
    const wxString badMinute = "Please input valid number for minute.";
    struct Case
    {
        const char* why;
        const char* hours;
        const char* minutes;
        bool allData;
        // The span in seconds, or -1 for all data. 0 is a valid code, so a refusal shows as a
        // missing code.
        int code; // when valid
        wxString message;
    };
    // 596523 hours and 14 minutes are 2147482800 + 840 seconds, just within the limit of
    // 2147483647; with 15 minutes the sum is 2147483700. A sum that is too large gets the hour's
    // message, even when the minutes are the huge part.
    const Case cases[] = {
        {"2 h 15 min", "2", "15", false, 8100, ""},
        {"minutes are not limited to an hour", "0", "90", false, 5400, ""},
        {"nothing at all is a code of 0", "0", "0", false, 0, ""},
        {"all data wins over invalid fields", "x", "y", true, -1, ""},
        {"empty hour", "", "5", false, 0, badHour},
        {"trailing letters", "1a", "5", false, 0, badHour},
        {"negative hour", "-1", "5", false, 0, badHour},
        {"the hour is checked first", "x", "y", false, 0, badHour},
        {"bad minute", "1", "x", false, 0, badMinute},
        {"negative minute", "1", "-5", false, 0, badMinute},
        {"the largest span that fits in 32 bits", "596523", "14", false, 2147483640, ""},
        {"one minute more overflows: refused as an hour", "596523", "15", false, 0, badHour},
        {"a huge hour", "99999999999999999999", "0", false, 0, badHour},
        {"huge minutes", "0", "99999999999", false, 0, badHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DisplayLengthResult r = ParseDisplayLength(c.hours, c.minutes, c.allData);
        if (c.message.empty()) {
            ASSERT_TRUE(r.code.has_value());
            EXPECT_EQ(*r.code, c.code);
        } else {
            EXPECT_FALSE(r.code.has_value());
            EXPECT_EQ(r.message, c.message);
        }
    }
}

TEST(DisplayLength, SpanFillsTheFieldsWithinOneDay)
{
    struct Case
    {
        const char* why;
        int span;
        int hours;
        int minutes;
    };
    // Hours wrap at 24, so 90000 seconds, which are 25 hours, show as 1.
    const Case cases[] = {
        {"one hour", 3600, 1, 0},
        {"1 h 30 min", 5400, 1, 30},
        {"seconds are dropped", 119, 0, 1},
        {"25 hours shows 1 h 0 min", 90000, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // -1 is no expected result, so a field left unset would fail the comparison.
        int h = -1;
        int m = -1;
        SplitDisplayLength(c.span, h, m);
        EXPECT_EQ(h, c.hours);
        EXPECT_EQ(m, c.minutes);
    }
}
