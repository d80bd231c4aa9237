#pragma once

#include <cstdint>

// Whether `bytes` more can be had now: the system's available memory and free swap
// (/proc/meminfo) hold that much. Linux grants allocations it cannot back and ends
// the process when the pages are used, so a large allocation that succeeded proves
// little. True when the figures cannot be read.
bool MemoryCanBeHad(uint64_t bytes);
