#pragma once

#include "data/start_time.h"

#include <cstdint>
#include <string>
#include <string_view>

// The forms of the time column of the CSV files Velora reads.
enum class CsvTimeForm
{
    Iso8601,      // 2024-03-05T22:15:00, also with a space, a fraction and a zone
    ClockMonth,   // 10:15:00PM Mar 05, 2024 (a consumer oximeter's export)
    DayMonthYear, // 05/03/2024 22:15:00, day first ('/', '.' or '-' between)
    MonthDayYear, // 03/05/2024 22:15:00, month first, the same separators
    Seconds,      // seconds since the start: 0, 1, 2.0, ...
};

// Which of the two numbers before the year of "03/05/2024" is the day. A file
// that holds such dates is read in one order throughout.
enum class CsvDateOrder
{
    Undecided,
    DayFirst,
    MonthFirst,
};

// One time of the time column, to the nearest second.
struct CsvTime
{
    CsvTimeForm form = CsvTimeForm::Seconds;
    // Seconds on one scale for all rows of a file: since 1970 for a time with a zone,
    // since 1970 as read from the clock for one without, since the start for the
    // Seconds form.
    int64_t seconds = 0;
    bool zoned = false;
    char dateSeparator = 0; // '/', '.' or '-' of the day-and-month forms
};

// Reads a time in any of the forms, a date of day and month in `order` (never
// Undecided); false when it is in none of them or names a date or clock time that
// does not exist. The clock of the day-and-month forms may carry AM or PM.
bool ParseCsvTime(std::string_view text, CsvDateOrder order, CsvTime& out);

// The start of a session for a time read from the file: the clock as the file gives
// it, or the local clock for a time with a zone. Unknown for the Seconds form, which
// gives no clock time.
StartTime CsvStart(const CsvTime& time);

// The date of a time as the file gives it, "2024-03-05": unmistakable whatever the
// order the file writes its dates in. Empty for the Seconds form.
std::string CsvIsoDate(const CsvTime& time);

// A date of day and month alone ("03/05/2024") as read in `order`: "2024-05-03" day
// first. Empty when it is no such date in that order.
std::string CsvDateAsRead(std::string_view date, CsvDateOrder order);

// The name of a form in messages: "ISO 8601", ...
const char* CsvTimeFormName(CsvTimeForm form);
