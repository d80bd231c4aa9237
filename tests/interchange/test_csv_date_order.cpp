#include "interchange/csv_date_order.h"

#include <gtest/gtest.h>

// The date formats of the C library's locales, and the order each gives to a date
// such as 03/05/2024.
TEST(CsvDateOrder, TheLocalesDateFormatGivesTheOrder)
{
    struct Case
    {
        const char* why;
        const char* format;
        CsvDateOrder order;
    };
    const Case cases[] = {
        {"C and en_US", "%m/%d/%y", CsvDateOrder::MonthFirst},
        {"de_DE", "%d.%m.%Y", CsvDateOrder::DayFirst},
        {"en_GB", "%d/%m/%y", CsvDateOrder::DayFirst},
        {"%D is month first", "%D", CsvDateOrder::MonthFirst},
        {"glibc's flags and modifiers", "%-d/%Om/%Ey", CsvDateOrder::DayFirst},
        {"year first says nothing of dates with the year last", "%Y-%m-%d",
         CsvDateOrder::Undecided},
        {"no day in it", "%B %Y", CsvDateOrder::Undecided},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(DateOrderOfFormat(c.format), c.order);
    }
}

// A locale that is not installed is known by its territory.
TEST(CsvDateOrder, ALocaleNameGivesTheOrderOfItsTerritory)
{
    struct Case
    {
        const char* name;
        CsvDateOrder order;
    };
    const Case cases[] = {
        {"en_US.UTF-8", CsvDateOrder::MonthFirst},    {"en_GB.UTF-8", CsvDateOrder::DayFirst},
        {"de_DE.UTF-8@euro", CsvDateOrder::DayFirst}, {"C.UTF-8", CsvDateOrder::MonthFirst},
        {"POSIX", CsvDateOrder::MonthFirst},          {"fr", CsvDateOrder::DayFirst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateOrderOfLocaleName(c.name), c.order);
    }
}
