/*
 * Checks the two calculations behind the visible part of a recording: WindowForSpan turns a chosen
 * span into a length, a tick step and a label formatter, and WindowStart places a window of that
 * length within the recorded samples.
 */
#include "plotting/time_window.h"

#include <gtest/gtest.h>

TEST(TimeWindow, SpanTable)
{
    struct Case
    {
        const char* why;
        int span;
        uint32_t count;
        int length;
        int step;
        TimeLabelFormatter formatter;
    };
    // The spans 60 and 3600 have steps of their own, 10 and 300. The other lengths get 60 up to an
    // hour and 3600 beyond it, as 3601 shows. A span of -1 takes the sample count as the length;
    // for the other spans the count of 100 has no effect.
    const Case cases[] = {
        {"one minute: ten-second ticks with seconds labels", 60, 100, 60, 10, TimeLabelSeconds},
        {"ten minutes", 600, 100, 600, 60, TimeLabelMinutes},
        {"half an hour keeps minute ticks", 1800, 100, 1800, 60, TimeLabelMinutes},
        {"one hour", 3600, 100, 3600, 300, TimeLabelMinutes},
        {"1 h 30 min by hand", 5400, 100, 5400, 3600, TimeLabelMinutes},
        {"61 s is the shortest manual length with minute ticks", 61, 100, 61, 60, TimeLabelMinutes},
        {"3601 s gets hour ticks", 3601, 100, 3601, 3600, TimeLabelMinutes},
        {"all data of 4000 samples", -1, 4000, 4000, 3600, TimeLabelMinutes},
        {"all data of 600 samples", -1, 600, 600, 60, TimeLabelMinutes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SpanWindow w = WindowForSpan(c.span, c.count);
        EXPECT_EQ(w.length, c.length);
        EXPECT_EQ(w.step, c.step);
        EXPECT_EQ(w.formatter, c.formatter);
    }
}

TEST(TimeWindow, StartIsClampedToTheRecording)
{
    struct Case
    {
        const char* why;
        uint32_t count;
        int length;
        int current;
        int shift;
        bool follow;
        int start;
    };
    // The start is current plus shift, held between 0 and count minus length: 4300 + 600 = 4900 is
    // cut to 5000 - 600 = 4400. With 300 samples and a length of 600 that upper limit would be
    // negative, so it has to become 0; in unsigned arithmetic it would wrap to a huge start.
    const Case cases[] = {
        {"following ends with the newest sample", 5000, 600, 0, 0, true, 4400},
        {"following a short session starts at 0", 300, 600, 0, 0, true, 0},
        {"a move inside the recording", 5000, 600, 1000, 60, false, 1060},
        {"a move past the end shows the last window", 5000, 600, 4300, 600, false, 4400},
        {"reaching the end exactly is the last window too", 5000, 600, 4000, 400, false, 4400},
        {"a move before the start shows the first window", 5000, 600, 100, -600, false, 0},
        {"a short session never moves", 300, 600, 0, 600, false, 0},
        {"an empty session", 0, 60, 0, 10, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(WindowStart(c.count, c.length, c.current, c.shift, c.follow), c.start);
    }
}
