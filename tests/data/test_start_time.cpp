/*
 * Checks the lenient and the strict way of reading a start text written "month/day/year
 * hour:minute:second", and the way back to text. StartSecondsOfDay takes a raw character field
 * with its size and counts a part it cannot read as 0. StartTime::Parse accepts a text only as a
 * whole; the flawed ones here give a default StartTime, which means an unknown start. Text() turns
 * that into an empty text, so unknown survives writing and reading too.
 */
#include "data/start_time.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StartTime, SecondsOfDayFromTheStartText)
{
    struct Case
    {
        const char* why;
        const char* text;
        int seconds;
    };
    // Digits count up to the first other character: "7x" is 7, so that row gives 25200 + 1800 =
    // 27000. A cut "12:3" means 3 minutes, not 30: 43200 + 180 = 43380.
    const Case cases[] = {
        {"a full start text", "03/05/24 13:05:27", 47127},
        {"midnight", "03/05/24 00:00:00", 0},
        {"the last second of the day", "12/31/99 23:59:59", 86399},
        {"a part with one leading digit", "03/05/24 7x:30:00", 7 * 3600 + 30 * 60},
        {"a part without digits counts 0", "03/05/24 ab:30:15", 30 * 60 + 15},
        {"a text that ends early", "03/05/24 12:3", 12 * 3600 + 3 * 60},
        {"an empty field", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        char field[32] = {};
        // Copying at most 31 of the 32 bytes into a zeroed field keeps it terminated. The full
        // size is passed, so reading has to stop at the zero.
        std::strncpy(field, c.text, sizeof field - 1);
        EXPECT_EQ(StartSecondsOfDay(field, sizeof field), c.seconds);
    }
}

TEST(StartTime, NeverReadsPastTheField)
{
    // Eleven characters fill the array with no terminating zero, so the size alone bounds the
    // reading. The text ends after the hour, which leaves 12 * 3600 = 43200.
    const char field[11] = {'0', '3', '/', '0', '5', '/', '2', '4', ' ', '1', '2'};
    EXPECT_EQ(StartSecondsOfDay(field, sizeof field), 12 * 3600);
}

TEST(StartTime, ReadsTheSessionFileText)
{
    struct Case
    {
        const char* why;
        const char* text;
        StartTime start;
    };
    const Case cases[] = {
        {"a full start text", "03/05/24 22:15:00", StartTime(24, 3, 5, 22, 15, 0)},
        {"the last second of a year of the last century", "12/31/99 23:59:59",
         StartTime(99, 12, 31, 23, 59, 59)},
        {"one-digit fields, padded with spaces", " 1/ 2/24  1: 2: 3", StartTime(24, 1, 2, 1, 2, 3)},
        {"a month that does not exist", "13/05/24 22:15:00", StartTime()},
        {"day 0", "03/00/24 22:15:00", StartTime()},
        {"an hour past the day, as a device clock may send", "03/05/24 99:77:00", StartTime()},
        {"anything after the seconds", "03/05/24 22:15:00x", StartTime()},
        {"a text cut short", "03/05/24 22:15", StartTime()},
        {"a file that gives no start", "", StartTime()},
        {"no date at all", "not a time at all", StartTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const StartTime start = StartTime::Parse(c.text);
        EXPECT_EQ(start, c.start);
        // Starts are compared, not texts, because padding changes: " 1/ 2/24" is written as
        // "01/02/24".
        EXPECT_EQ(StartTime::Parse(start.Text()), start) << "what is written reads back";
    }
}

TEST(StartTime, WritesTwoDigitFieldsAndNothingWhenUnknown)
{
    struct Case
    {
        const char* why;
        StartTime start;
        const char* text;
    };
    // Two digits are a least width, not a limit: 127 takes three, so the text can outgrow its
    // usual 17 characters. Nothing is range-checked here, although Parse refuses the 99:77 text.
    const Case cases[] = {
        {"a full year keeps its last two digits", StartTime(2024, 3, 5, 22, 15, 0),
         "03/05/24 22:15:00"},
        {"the first year of a century", StartTime(2100, 1, 1, 0, 0, 0), "01/01/00 00:00:00"},
        {"a device clock out of range is written as it came", StartTime(2024, 3, 5, 99, 77, 0),
         "03/05/24 99:77:00"},
        {"hour and minute as 7-bit numbers", StartTime(24, 3, 5, 127, 127, 0),
         "03/05/24 127:127:00"},
        {"unknown", StartTime(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.start.Text(), c.text);
    }
}
