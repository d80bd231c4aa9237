#pragma once

#include <cstdint>
#include <functional>

// Seconds since 1970-01-01 00:00 UTC. Tests replace the clock so that no expected
// value depends on today's date.
int64_t WallClockNow();
void SetWallClock(std::function<int64_t()> clock);
