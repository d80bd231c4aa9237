#include "data/wall_clock.h"

#include <ctime>

namespace {

std::function<int64_t()>& Clock()
{
    static std::function<int64_t()> clock;
    return clock;
}

} // namespace

int64_t WallClockNow()
{
    if (Clock())
        return Clock()();
    return static_cast<int64_t>(std::time(nullptr));
}

void SetWallClock(std::function<int64_t()> clock)
{
    Clock() = std::move(clock);
}
