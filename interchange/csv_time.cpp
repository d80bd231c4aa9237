/*
 * Turns the text of a time field into seconds on one scale, and such seconds back into dates and
 * clock times. ParseCsvTime hands the text to its parsers in turn until one accepts it; each walks
 * it from the start with a Scanner of its own and succeeds only when the whole text is used up.
 * Dates are checked before SecondsOf converts them, since the calendar arithmetic relies on an
 * existing month. CsvStart and CsvIsoDate go back through CivilFromDays, the inverse of
 * DaysFromCivil.
 */
#include "interchange/csv_time.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace {

// Reads a time field from left to right; every step is false when the text does not
// continue as expected.
class Scanner
{
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_at == m_text.size(); }
    // '\0' at the end fits no digit, letter, space or separator, so the loops below stop there
    // without a bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_at]; }

    // Between `least` and `most` decimal digits.
    bool Number(size_t least, size_t most, int& value)
    {
        // Digits beyond `most` stay for the next step: with 4 and 4, "20240" gives 2024 and leaves
        // a '0' where a separator is expected. Callers ask for at most nine digits, which an int
        // holds.
        size_t n = 0;
        value = 0;
        while (n < most && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (Peek() - '0');
            ++m_at;
            ++n;
        }
        return n >= least;
    }

    bool Take(char c)
    {
        if (Peek() != c)
            return false;
        ++m_at;
        return true;
    }

    bool TakeAnyOf(std::string_view set, char& taken)
    {
        if (AtEnd() || set.find(Peek()) == std::string_view::npos)
            return false;
        taken = m_text[m_at++];
        return true;
    }

    size_t SkipSpaces()
    {
        size_t n = 0;
        while (Peek() == ' ') {
            ++m_at;
            ++n;
        }
        return n;
    }

    // A word of letters, lower-cased.
    std::string Word()
    {
        std::string word;
        while (std::isalpha(static_cast<unsigned char>(Peek())))
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(m_text[m_at++])));
        return word;
    }

    // The digits after a decimal point: true when they round the seconds up.
    bool FractionRoundsUp()
    {
        // The first digit alone decides: .49 rounds down, .5 up. The rest are passed over, and a
        // point without digits counts as no fraction.
        bool up = std::isdigit(static_cast<unsigned char>(Peek())) && Peek() >= '5';
        while (std::isdigit(static_cast<unsigned char>(Peek())))
            ++m_at;
        return up;
    }

private:
    // A view, not a copy: the text must outlive the scanner.
    std::string_view m_text;
    size_t m_at = 0;
};

bool IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int y, int m, int d)
{
    // Years are counted from March, so that a leap day is the last day of its year and shifts no
    // month after it. 2000-03-01 gives era 5 and day 0 of that era: 5 * 146097 - 719468 = 11017.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 31 for
    // April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of a
    // 400-year era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(era * 400 + yoe + (m <= 2));
}

struct Clock
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Kept apart from the second so that SecondsOf makes the carry: 23:59:59.7 becomes 00:00:00 of
    // the next day, while `second` stays within 0..59 for IsValid.
    bool roundUp = false;
};

// Years a recording can plausibly carry; the start text keeps two digits of them.
bool IsValid(const Clock& c)
{
    // The month is tested before DaysInMonth uses it as an index. Hour, minute and second need no
    // lower bound, as Scanner reads no signs. A leap second, :60, is refused.
    return c.year >= 1900 && c.year <= 2999 && c.month >= 1 && c.month <= 12 && c.day >= 1 &&
           c.day <= DaysInMonth(c.year, c.month) && c.hour <= 23 && c.minute <= 59 &&
           c.second <= 59;
}

int64_t SecondsOf(const Clock& c)
{
    return DaysFromCivil(c.year, c.month, c.day) * 86400 + c.hour * 3600 + c.minute * 60 +
           c.second + (c.roundUp ? 1 : 0);
}

// The end of a time without a zone: nothing may follow, and the date and clock
// must exist.
bool Finish(const Scanner& s, const Clock& c, CsvTimeForm form, CsvTime& out)
{
    if (!s.AtEnd() || !IsValid(c))
        return false;
    out.form = form;
    out.zoned = false;
    out.seconds = SecondsOf(c);
    return true;
}

// ":SS" and a fraction, both optional.
void OptionalSeconds(Scanner& s, Clock& c)
{
    if (s.Take(':') && s.Number(2, 2, c.second)) {
        char point = 0;
        if (s.TakeAnyOf(".,", point))
            c.roundUp = s.FractionRoundsUp();
    }
}

// "10:15:00 PM" after a date: 12 AM is hour 0, 12 PM noon.
bool OptionalHalfOfDay(Scanner& s, Clock& c)
{
    // No word at all means a 24-hour clock, which passes unchanged. With AM or PM the hour must be
    // 1..12; 10 PM gives 10 % 12 + 12 = 22.
    s.SkipSpaces();
    const std::string half = s.Word();
    if (half.empty())
        return true;
    if ((half != "am" && half != "pm") || c.hour < 1 || c.hour > 12)
        return false;
    c.hour = c.hour % 12 + (half == "pm" ? 12 : 0);
    return true;
}

bool ParseIso(std::string_view text, CsvTime& out)
{
    Scanner s(text);
    Clock c;
    char separator = 0;
    char dateSeparator = 0;
    // The year first with slashes or dots between, as some oximeters' programs write
    // it ("2024/03/05 22:15:00"), is read as the same form: month before day.
    if (!(s.Number(4, 4, c.year) && s.TakeAnyOf("-/.", dateSeparator) && s.Number(2, 2, c.month) &&
          s.Take(dateSeparator) && s.Number(2, 2, c.day) && s.TakeAnyOf("Tt ", separator) &&
          s.Number(2, 2, c.hour) && s.Take(':') && s.Number(2, 2, c.minute)))
        return false;
    OptionalSeconds(s, c);
    // A date column and a time column side by side may give a 12-hour clock.
    if (s.Peek() == ' ' && !OptionalHalfOfDay(s, c))
        return false;
    // Seconds ahead of UTC, taken off the clock at the end: 22:15:00+01:00 gives 3600 and is
    // stored as 21:15:00 UTC.
    int offset = 0;
    bool zoned = false;
    char sign = 0;
    if (s.Take('Z') || s.Take('z')) {
        zoned = true;
    } else if (s.TakeAnyOf("+-", sign)) {
        int hours = 0;
        int minutes = 0;
        if (!s.Number(2, 2, hours))
            return false;
        // Colon and minutes may be left out: +01, +0100 and +01:00 all give 3600.
        s.Take(':');
        if (!s.AtEnd() && !s.Number(2, 2, minutes))
            return false;
        if (hours > 23 || minutes > 59)
            return false;
        offset = (sign == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
        zoned = true;
    }
    if (!s.AtEnd() || !IsValid(c))
        return false;
    out.form = CsvTimeForm::Iso8601;
    out.zoned = zoned;
    out.seconds = SecondsOf(c) - offset;
    return true;
}

// Gives 1 for January up to 12, or 0 for no month, an empty word included. `word` must be in lower
// case, as Scanner::Word returns it.
int MonthNumber(const std::string& word)
{
    static const char* names[] = {"january",   "february", "march",    "april",
                                  "may",       "june",     "july",     "august",
                                  "september", "october",  "november", "december"};
    for (int m = 0; m < 12; ++m) {
        const std::string name = names[m];
        if (word == name || word == name.substr(0, 3) || (m == 8 && word == "sept"))
            return m + 1;
    }
    return 0;
}

bool ParseClockMonth(std::string_view text, CsvTime& out)
{
    Scanner s(text);
    Clock c;
    if (!(s.Number(1, 2, c.hour) && s.Take(':') && s.Number(2, 2, c.minute) && s.Take(':') &&
          s.Number(2, 2, c.second)))
        return false;
    s.SkipSpaces();
    const std::string half = s.Word();
    // The space after AM or PM is required, since Word takes all the letters that follow: "PMMar"
    // would be read as one word.
    if ((half != "am" && half != "pm") || c.hour < 1 || c.hour > 12 || s.SkipSpaces() == 0)
        return false;
    c.hour = c.hour % 12 + (half == "pm" ? 12 : 0);
    c.month = MonthNumber(s.Word());
    if (c.month == 0 || s.SkipSpaces() == 0 || !s.Number(1, 2, c.day) || !s.Take(','))
        return false;
    s.SkipSpaces();
    return s.Number(4, 4, c.year) && Finish(s, c, CsvTimeForm::ClockMonth, out);
}

bool ParseDayAndMonth(std::string_view text, CsvDateOrder order, CsvTime& out)
{
    Scanner s(text);
    Clock c;
    int first = 0;
    int second = 0;
    char separator = 0;
    char again = 0;
    if (!(s.Number(1, 2, first) && s.TakeAnyOf("/.-", separator) && s.Number(1, 2, second) &&
          s.TakeAnyOf("/.-", again) && separator == again && s.Number(4, 4, c.year) &&
          s.SkipSpaces() > 0 && s.Number(1, 2, c.hour) && s.Take(':') && s.Number(2, 2, c.minute)))
        return false;
    OptionalSeconds(s, c);
    if (!OptionalHalfOfDay(s, c))
        return false;
    // Anything but DayFirst is read as month first, so callers keep Undecided away from here.
    const bool dayFirst = order == CsvDateOrder::DayFirst;
    c.day = dayFirst ? first : second;
    c.month = dayFirst ? second : first;
    out.dateSeparator = separator;
    return Finish(s, c, dayFirst ? CsvTimeForm::DayMonthYear : CsvTimeForm::MonthDayYear, out);
}

// Up to nine digits of whole seconds (a month of recording has seven).
bool ParseSeconds(std::string_view text, CsvTime& out)
{
    Scanner s(text);
    int whole = 0;
    if (!s.Number(1, 9, whole))
        return false;
    bool up = false;
    char point = 0;
    if (s.TakeAnyOf(".,", point))
        up = s.FractionRoundsUp();
    if (!s.AtEnd())
        return false;
    out.form = CsvTimeForm::Seconds;
    out.zoned = false;
    out.seconds = static_cast<int64_t>(whole) + (up ? 1 : 0);
    return true;
}

} // namespace

bool ParseCsvTime(std::string_view text, CsvDateOrder order, CsvTime& out)
{
    // Only the day-and-month parser writes the separator, so a reused `out` would keep that of an
    // earlier row. No text fits two of the forms, so the order of the attempts does not change the
    // result.
    out.dateSeparator = 0;
    return ParseIso(text, out) || ParseClockMonth(text, out) ||
           (order != CsvDateOrder::Undecided && ParseDayAndMonth(text, order, out)) ||
           ParseSeconds(text, out);
}

StartTime CsvStart(const CsvTime& time)
{
    if (time.form == CsvTimeForm::Seconds)
        return StartTime();
    int year = 0;
    int month = 0;
    int day = 0;
    int seconds = 0;
    if (time.zoned) {
        const std::time_t t = static_cast<std::time_t>(time.seconds);
        // The seconds are UTC here; localtime_r applies the local zone, daylight saving on that
        // date included. Its years count from 1900 and its months from 0.
        std::tm local{};
        localtime_r(&t, &local);
        year = local.tm_year + 1900;
        month = local.tm_mon + 1;
        day = local.tm_mday;
        seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    } else {
        // Rounds down also before 1970: -1 gives day -1 and second 86399, 1969-12-31 23:59:59,
        // where plain division would give day 0 and a negative clock.
        const int64_t days =
            time.seconds >= 0 ? time.seconds / 86400 : (time.seconds - 86399) / 86400;
        CivilFromDays(days, year, month, day);
        seconds = static_cast<int>(time.seconds - days * 86400);
    }
    return StartTime(year, month, day, seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string CsvIsoDate(const CsvTime& time)
{
    if (time.form == CsvTimeForm::Seconds)
        return std::string();
    const int64_t days = time.seconds >= 0 ? time.seconds / 86400 : (time.seconds - 86399) / 86400;
    int year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(days, year, month, day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string CsvDateAsRead(std::string_view date, CsvDateOrder order)
{
    // ParseDayAndMonth requires a clock time, so midnight is added. A `date` that brings its own
    // clock then has text left over and gives an empty string.
    CsvTime time;
    if (order == CsvDateOrder::Undecided ||
        !ParseDayAndMonth(std::string(date) + " 00:00", order, time))
        return std::string();
    return CsvIsoDate(time);
}

const char* CsvTimeFormName(CsvTimeForm form)
{
    switch (form) {
    case CsvTimeForm::Iso8601:
        return "ISO 8601, such as 2024-03-05T22:15:00";
    case CsvTimeForm::ClockMonth:
        return "\"10:15:00PM Mar 05, 2024\"";
    case CsvTimeForm::DayMonthYear:
        return "day first, such as 05/03/2024 22:15:00";
    case CsvTimeForm::MonthDayYear:
        return "month first, such as 03/05/2024 22:15:00";
    case CsvTimeForm::Seconds:
        return "seconds since the start";
    }
    return "";
}
