/*
 * Checks how one time cell of a CSV file is read: its form, its clock time and the order of day
 * and month. ParseCsvTime fills a CsvTime or returns false; CsvStart then turns a parsed time into
 * the start text that the tables compare, and the difference between two parsed times gives the
 * step between rows. Since the order is passed in with each call, a text that is valid in one
 * order can be refused in the other.
 */
#include "interchange/csv_time.h"

#include <gtest/gtest.h>

// Each accepted time with the start text it gives (TZ=UTC in the tests), and each
// refused one.
TEST(CsvTime, ReadsTheFormsOfOximeterExports)
{
    struct Case
    {
        const char* why;
        const char* text;
        // Checked for accepted texts alone; in a refused row it just tells which form the text
        // comes close to.
        CsvTimeForm form;
        const char* start; // nullptr: refused
    };
    // Rounding and zones can carry into the date. 23:59:59.5 rounds up to 24:00:00 and so to
    // 00:00:00 on 6 March, while 07,499 stays at 07. A zone of -0500 is five hours behind UTC, so
    // 22:15:07 becomes 03:15:07 the next day. 12 AM maps to hour 0 and 12 PM stays 12.
    const Case cases[] = {
        {"ISO with T", "2024-03-05T22:15:07", CsvTimeForm::Iso8601, "03/05/24 22:15:07"},
        {"ISO with a space, no seconds", "2024-03-05 22:15", CsvTimeForm::Iso8601,
         "03/05/24 22:15:00"},
        {"ISO fraction of .5 rounds up, across midnight", "2024-03-05T23:59:59.5",
         CsvTimeForm::Iso8601, "03/06/24 00:00:00"},
        {"ISO fraction below .5 rounds down", "2024-03-05T22:15:07,499", CsvTimeForm::Iso8601,
         "03/05/24 22:15:07"},
        {"ISO in UTC", "2024-03-05T22:15:07Z", CsvTimeForm::Iso8601, "03/05/24 22:15:07"},
        {"ISO behind UTC: later in UTC, the next day", "2024-03-05T22:15:07-0500",
         CsvTimeForm::Iso8601, "03/06/24 03:15:07"},
        {"year first with slashes", "2024/03/05 22:15:07", CsvTimeForm::Iso8601,
         "03/05/24 22:15:07"},
        {"ISO on a leap day", "2024-02-29T01:00:00", CsvTimeForm::Iso8601, "02/29/24 01:00:00"},
        {"12 PM is noon", "12:00:01PM Mar 05, 2024", CsvTimeForm::ClockMonth, "03/05/24 12:00:01"},
        {"12 AM is midnight", "12:00:01AM Mar 05, 2024", CsvTimeForm::ClockMonth,
         "03/05/24 00:00:01"},
        {"a space before pm, a full month name, one-digit day", "9:05:00 pm September 5, 2024",
         CsvTimeForm::ClockMonth, "09/05/24 21:05:00"},
        {"day first with dots", "5.3.2024 22:15:07", CsvTimeForm::DayMonthYear,
         "03/05/24 22:15:07"},
        {"day first with dashes", "05-03-2024 22:15", CsvTimeForm::DayMonthYear,
         "03/05/24 22:15:00"},
        {"seconds since the start", "12.5", CsvTimeForm::Seconds, ""},
        {"ISO without a time", "2024-03-05", CsvTimeForm::Iso8601, nullptr},
        {"ISO in February 29 of a common year", "2023-02-29T01:00:00", CsvTimeForm::Iso8601,
         nullptr},
        {"hour 24", "2024-03-05T24:00:00", CsvTimeForm::Iso8601, nullptr},
        {"a zone of 25 hours", "2024-03-05T22:00:00+2500", CsvTimeForm::Iso8601, nullptr},
        {"13 PM", "13:00:00PM Mar 05, 2024", CsvTimeForm::ClockMonth, nullptr},
        {"AM/PM without the comma", "10:00:00PM Mar 05 2024", CsvTimeForm::ClockMonth, nullptr},
        {"an unknown month", "10:00:00PM Mrz 05, 2024", CsvTimeForm::ClockMonth, nullptr},
        {"mixed separators", "05/03-2024 22:15:00", CsvTimeForm::DayMonthYear, nullptr},
        {"mixed separators, year first", "2024/03-05 22:15:00", CsvTimeForm::Iso8601, nullptr},
        {"a negative count of seconds", "-1", CsvTimeForm::Seconds, nullptr},
        {"a time of day alone", "22:15:00", CsvTimeForm::Seconds, nullptr},
        {"trailing text", "2024-03-05T22:15:07 local", CsvTimeForm::Iso8601, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CsvTime time;
        // Day first is passed for the whole table, which is why 5.3.2024 is 5 March; the forms
        // that spell the month or put the year first do not depend on it.
        const bool read = ParseCsvTime(c.text, CsvDateOrder::DayFirst, time);
        EXPECT_EQ(read, c.start != nullptr);
        // If the two disagree, the line above has already failed; the start is looked at just when
        // a time was read and one is expected.
        if (read && c.start != nullptr) {
            EXPECT_EQ(time.form, c.form);
            EXPECT_EQ(CsvStart(time).Text(), c.start);
        }
    }
}

// Steps between rows are counted on one scale: a zone does not change them, and the
// clock read without a zone counts straight through midnight and month ends.
TEST(CsvTime, StepsCountStraightThroughDateChanges)
{
    CsvTime a;
    CsvTime b;
    // The parses are asserted, so that a step is never worked out from a value left by the pair
    // before.
    ASSERT_TRUE(ParseCsvTime("2024-02-29T23:59:58", CsvDateOrder::DayFirst, a));
    ASSERT_TRUE(ParseCsvTime("2024-03-01T00:00:02", CsvDateOrder::DayFirst, b));
    // 2024 is a leap year: from 23:59:58 on 29 February there are 2 s to midnight and 2 s more
    // into 1 March.
    EXPECT_EQ(b.seconds - a.seconds, 4);
    ASSERT_TRUE(ParseCsvTime("2024-03-05T22:00:00+01:00", CsvDateOrder::DayFirst, a));
    ASSERT_TRUE(ParseCsvTime("2024-03-05T21:00:01Z", CsvDateOrder::DayFirst, b));
    // 22:00:00+01:00 is 21:00:00 in UTC, one second before the second time, though its clock reads
    // almost an hour later.
    EXPECT_EQ(b.seconds - a.seconds, 1);
    ASSERT_TRUE(ParseCsvTime("11:59:59PM Dec 31, 2023", CsvDateOrder::DayFirst, a));
    ASSERT_TRUE(ParseCsvTime("12:00:01AM Jan 01, 2024", CsvDateOrder::DayFirst, b));
    // One second to midnight and one after it; reading 12 AM as hour 12 would make this twelve
    // hours more.
    EXPECT_EQ(b.seconds - a.seconds, 2);
}

// The two numbers before the year are read in the order the file was found to use;
// a date that does not exist in that order is refused, not turned round.
TEST(CsvTime, ReadsDayAndMonthInTheOrderGiven)
{
    struct Case
    {
        const char* why;
        const char* text;
        CsvDateOrder order;
        const char* start; // nullptr: refused
    };
    // 03/05 gives 5 March or 3 May depending on the order alone. With Undecided even a well-formed
    // date is refused, so a caller has to settle the order before it parses such rows.
    const Case cases[] = {
        {"month first", "03/05/2024 22:15:00", CsvDateOrder::MonthFirst, "03/05/24 22:15:00"},
        {"the same text day first", "03/05/2024 22:15:00", CsvDateOrder::DayFirst,
         "05/03/24 22:15:00"},
        {"no month 13", "13/05/2024 22:15:00", CsvDateOrder::MonthFirst, nullptr},
        {"an American export's clock", "11/13/2026 10:15:07 PM", CsvDateOrder::MonthFirst,
         "11/13/26 22:15:07"},
        {"12 AM after a date is midnight", "11/13/2026 12:00:00 am", CsvDateOrder::MonthFirst,
         "11/13/26 00:00:00"},
        {"no hour 13 PM", "11/13/2026 13:00:00 PM", CsvDateOrder::MonthFirst, nullptr},
        {"no word but AM or PM", "11/13/2026 10:00:00 h", CsvDateOrder::MonthFirst, nullptr},
        {"undecided reads no such date", "03/05/2024 22:15:00", CsvDateOrder::Undecided, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CsvTime time;
        const bool read = ParseCsvTime(c.text, c.order, time);
        EXPECT_EQ(read, c.start != nullptr);
        if (read && c.start != nullptr) {
            EXPECT_EQ(CsvStart(time).Text(), c.start);
            // The separator is kept with the time because it is a hint of its own: the importer
            // takes dotted dates as day first.
            EXPECT_EQ(time.dateSeparator, '/');
        }
    }
}

// Turns a date into year-month-day as one order reads it, the style the importer's note uses. The
// result is empty when the order gives no real date, as month 13, and also for a date with the
// year first, which leaves no order to choose.
TEST(CsvTime, ADateAloneAsReadInEachOrder)
{
    EXPECT_EQ(CsvDateAsRead("03/05/2024", CsvDateOrder::DayFirst), "2024-05-03");
    EXPECT_EQ(CsvDateAsRead("03/05/2024", CsvDateOrder::MonthFirst), "2024-03-05");
    EXPECT_EQ(CsvDateAsRead("13/05/2024", CsvDateOrder::MonthFirst), "");
    EXPECT_EQ(CsvDateAsRead("2024-03-05", CsvDateOrder::DayFirst), "");
}
