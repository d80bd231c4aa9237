#pragma once

#include <cstddef>
#include <cstdint>

// Seconds after midnight at which a recording started, from the start text of its
// header ("MM/DD/YY HH:MM:SS"): hours, minutes and seconds are the numbers formed by
// the leading digits of characters 9-10, 12-13 and 15-16; a part without digits
// counts 0.
int StartSecondsOfDay(const char* startTime, size_t size);

// The latest moment at or before `bound` (seconds since 1970) whose local clock
// reads hour:minute:00; `bound` itself when the hour or minute is out of range.
int64_t LatestMomentAtClock(int64_t bound, int hour, int minute);
