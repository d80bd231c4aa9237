/*
 * Checks the three formatters that turn seconds after midnight into axis labels, calling each
 * through one table of cases.
 */
#include "plotting/time_labels.h"

#include <gtest/gtest.h>

TEST(TimeLabels, TextsBySecondsAfterMidnight)
{
    struct Case
    {
        const char* why;
        TimeLabelFormatter formatter;
        int seconds;
        const char* text;
    };
    // The cases sit at the borders where a format changes, at one minute and one hour. Fields
    // after the first are padded to two digits: 47130 = 13 * 3600 + 5 * 60 + 30 gives 13:05:30.
    // The minutes formatter cuts off seconds without rounding, so 3599 is 59 and not 1:00.
    const Case cases[] = {
        {"default: seconds alone below a minute", DefaultTimeLabel, 59, "59"},
        {"default: minutes and seconds below an hour", DefaultTimeLabel, 61, "1:01"},
        {"default: the full clock from an hour on", DefaultTimeLabel, 3600, "1:00:00"},
        {"default: the last second of the day", DefaultTimeLabel, 86399, "23:59:59"},
        {"seconds: a colon marks a bare count of seconds", TimeLabelSeconds, 45, ":45"},
        {"seconds: minutes keep the leading colon", TimeLabelSeconds, 125, ":2:05"},
        {"seconds: the full clock from an hour on", TimeLabelSeconds, 47130, "13:05:30"},
        {"minutes: midnight", TimeLabelMinutes, 0, "0"},
        {"minutes: seconds are dropped", TimeLabelMinutes, 3599, "59"},
        {"minutes: hours and minutes from an hour on", TimeLabelMinutes, 3660, "1:01"},
        {"minutes: the last minute of the day", TimeLabelMinutes, 86399, "23:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.formatter(c.seconds), c.text);
    }
}
