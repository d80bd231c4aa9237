#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The clock time at which a recording began, as a session file keeps it: a date with
// a two-digit year and a time of day, or unknown (a file that gives no clock time).
class StartTime
{
public:
    // Unknown.
    StartTime() = default;
    // The year in full or in two digits; its last two are kept. The time of day is
    // kept as given: a device's header frame sends hour and minute as 7-bit numbers,
    // and the file shows what it sent.
    StartTime(int year, int month, int day, int hour, int minute, int second);

    // The session file's text, "MM/DD/YY HH:MM:SS": a date and a clock time that
    // can be. Anything else is unknown.
    static StartTime Parse(std::string_view text);

    // "MM/DD/YY HH:MM:SS"; empty when unknown.
    std::string Text() const;

    bool Known() const { return m_known; }
    int YearOfCentury() const { return m_year; }
    int Month() const { return m_month; }
    int Day() const { return m_day; }
    int Hour() const { return m_hour; }
    int Minute() const { return m_minute; }
    int Second() const { return m_second; }

    bool operator==(const StartTime& other) const;
    bool operator!=(const StartTime& other) const { return !(*this == other); }

private:
    bool m_known = false;
    int m_year = 0; // 0..99
    int m_month = 0;
    int m_day = 0;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};

// Seconds after midnight at which a recording started, from the start text of its
// header ("MM/DD/YY HH:MM:SS"): hours, minutes and seconds are the numbers formed by
// the leading digits of characters 9-10, 12-13 and 15-16; a part without digits
// counts 0.
int StartSecondsOfDay(const char* startTime, size_t size);

// The latest moment at or before `bound` (seconds since 1970) whose local clock
// reads hour:minute:00; `bound` itself when the hour or minute is out of range.
int64_t LatestMomentAtClock(int64_t bound, int hour, int minute);
