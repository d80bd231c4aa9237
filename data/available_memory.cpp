/*
 * Sums two figures from the kernel's memory table and compares them with the request.
 */
#include "data/available_memory.h"

#include <cstdio>
#include <cstring>

bool MemoryCanBeHad(uint64_t bytes)
{
    std::FILE* meminfo = std::fopen("/proc/meminfo", "r");
    if (meminfo == nullptr)
        return true;
    unsigned long long available = 0;
    unsigned long long swapFree = 0;
    bool found = false;
    char line[256];
    while (std::fgets(line, sizeof line, meminfo) != nullptr) {
        unsigned long long kib = 0;
        if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
            available = kib;
            found = true;
        } else if (std::sscanf(line, "SwapFree: %llu kB", &kib) == 1) {
            swapFree = kib;
        }
    }
    std::fclose(meminfo);
    // Whole KiB are compared, so 2047 bytes count as 1. Without a MemAvailable line the answer is
    // true, whatever SwapFree says.
    return !found || bytes / 1024 <= available + swapFree;
}
