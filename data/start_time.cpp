/*
 * Converts a recording's start between header text and numbers, and finds clock times on the local
 * calendar. Parse checks ranges but the constructor does not, so Text can write an hour of 99 that
 * Parse then reads as unknown. StartSecondsOfDay goes by character position instead and still gets
 * a number from such text.
 */
#include "data/start_time.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

int LeadingNumber(const char* text, size_t size, size_t at, size_t width)
{
    int value = 0;
    for (size_t i = at; i < at + width && i < size; ++i) {
        if (text[i] < '0' || text[i] > '9')
            break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

StartTime::StartTime(int year, int month, int day, int hour, int minute, int second)
    : m_known(true), m_year(year % 100), m_month(month), m_day(day), m_hour(hour),
      m_minute(minute), m_second(second)
{
}

StartTime StartTime::Parse(std::string_view text)
{
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char end = 0;
    const std::string terminated(text);
    // The trailing %c must stay unmatched: a seventh conversion means extra text, which makes the
    // start unknown. Days are checked only against 31, so 02/31 passes.
    if (std::sscanf(terminated.c_str(), "%2d/%2d/%2d %2d:%2d:%2d%c", &month, &day, &year, &hour,
                    &minute, &second, &end) != 6 ||
        month < 1 || month > 12 || day < 1 || day > 31 || year < 0 || year > 99 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return StartTime();
    return StartTime(year, month, day, hour, minute, second);
}

std::string StartTime::Text() const
{
    if (!m_known)
        return std::string();
    // Field by field: the run-time library's "%c" differs from system to system.
    char text[80];
    // Six ints of at most 11 characters, five separators and the terminator need 72 bytes, so even
    // unchecked values fit.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", m_month, m_day, m_year,
                  m_hour, m_minute, m_second);
    return text;
}

bool StartTime::operator==(const StartTime& other) const
{
    return m_known == other.m_known && m_year == other.m_year && m_month == other.m_month &&
           m_day == other.m_day && m_hour == other.m_hour && m_minute == other.m_minute &&
           m_second == other.m_second;
}

int StartSecondsOfDay(const char* startTime, size_t size)
{
    // "01/02/24 10:30:05" gives 36000 + 1800 + 5 = 37805.
    return LeadingNumber(startTime, size, 9, 2) * 3600 +
           LeadingNumber(startTime, size, 12, 2) * 60 + LeadingNumber(startTime, size, 15, 2);
}

int64_t LatestMomentAtClock(int64_t bound, int hour, int minute)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return bound;
    const std::time_t t = static_cast<std::time_t>(bound);
    std::tm local{};
    localtime_r(&t, &local);
    // Today's hour:minute, or the day before's when that is still to come. mktime
    // normalises the day and finds the offset of a day across a change of summer time.
    for (int daysBack = 0; daysBack < 3; ++daysBack) {
        std::tm candidate = local;
        candidate.tm_mday -= daysBack;
        candidate.tm_hour = hour;
        candidate.tm_min = minute;
        candidate.tm_sec = 0;
        // -1 lets mktime decide on summer time for the candidate's own day; the flag copied from
        // the bound's day could shift the result by an hour.
        candidate.tm_isdst = -1;
        const std::time_t moment = std::mktime(&candidate);
        // With a bound of 00:10 and 23:50 asked, today's candidate is still to come and
        // yesterday's is returned.
        if (moment != static_cast<std::time_t>(-1) && moment <= t)
            return static_cast<int64_t>(moment);
    }
    return bound;
}
