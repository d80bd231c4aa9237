#include "data/start_time.h"

#include <ctime>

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

int StartSecondsOfDay(const char* startTime, size_t size)
{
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
        candidate.tm_isdst = -1;
        const std::time_t moment = std::mktime(&candidate);
        if (moment != static_cast<std::time_t>(-1) && moment <= t)
            return static_cast<int64_t>(moment);
    }
    return bound;
}
