#include "plotting/time_window.h"

#include <algorithm>
#include <cstdint>

SpanWindow WindowForSpan(int span, uint32_t sessionCount)
{
    switch (span) {
    case 60:
        return {60, 10, TimeLabelSeconds};
    case 600:
        return {600, 60, TimeLabelMinutes};
    case 1800:
        // Half an hour keeps minute ticks; the general rule would give five-minute ones.
        return {1800, 60, TimeLabelMinutes};
    case 3600:
        return {3600, 300, TimeLabelMinutes};
    default:
        break;
    }
    int length = span == -1 ? static_cast<int>(std::min<uint32_t>(sessionCount, INT32_MAX)) : span;
    int step = 3600;
    if (length >= 61 && length <= 600)
        step = 60;
    else if (length >= 601 && length <= 3600)
        step = 300;
    return {length, step, TimeLabelMinutes};
}

int WindowStart(uint32_t count, int length, int currentFirst, int shift, bool follow)
{
    const int64_t n = count;
    const int64_t w = length;
    const int64_t last = std::max<int64_t>(0, n - w);
    // Sample indices of the view are 32-bit: a window never starts so late that its
    // end would not fit one.
    const int64_t latest = INT32_MAX - w;
    if (follow)
        return static_cast<int>(std::min(last, latest));
    int64_t s = static_cast<int64_t>(currentFirst) + shift;
    if (s < 0)
        s = 0;
    if (s + w >= n)
        s = last;
    return static_cast<int>(std::min(s, latest));
}
