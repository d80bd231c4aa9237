#pragma once

#include "data/scoped_override.h"

#include <cstdint>
#include <functional>

using WallClock = std::function<int64_t()>;

// Seconds since 1970-01-01 00:00 UTC. Tests replace the clock so that no expected
// value depends on today's date.
int64_t WallClockNow();
// An empty clock restores the system's. Returns the clock it replaced.
WallClock SetWallClock(WallClock clock);

// The clock replaced for the guard's lifetime.
using ScopedWallClock = ScopedOverride<WallClock, &SetWallClock>;
