/*
 * Keeps one replaceable time source for the whole process and reads the system's time while that
 * source is empty.
 */
#include "data/wall_clock.h"

#include <ctime>
#include <utility>

namespace {

WallClock& Clock()
{
    static WallClock clock;
    return clock;
}

} // namespace

int64_t WallClockNow()
{
    if (Clock())
        return Clock()();
    return static_cast<int64_t>(std::time(nullptr));
}

WallClock SetWallClock(WallClock clock)
{
    return std::exchange(Clock(), std::move(clock));
}
