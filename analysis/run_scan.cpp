#include "analysis/run_scan.h"

#include <cstdlib>

namespace {

bool IsEvent(const RunCriteria& c, int32_t from, int32_t to, int64_t duration)
{
    if (duration < c.minDuration || duration > MaxEventDuration)
        return false;
    if (std::abs(static_cast<int64_t>(from) - to) < c.minChange)
        return false;
    return !c.fallsOnly || to < from;
}

} // namespace

void ScanRuns(const int32_t* v, size_t n, const RunCriteria& criteria,
              std::map<int32_t, EventRecord>& events)
{
    size_t r = 0;
    while (r < n && v[r] == 0)
        ++r;
    if (r == n)
        return;

    for (;;) {
        const int32_t h = v[r];
        size_t s = r + 1;
        while (s < n && v[s] == h)
            ++s;
        if (s >= n)
            return;
        if (v[s] == 0) {
            while (s < n && v[s] == 0)
                ++s;
            if (s == n)
                return;
            r = s;
            continue;
        }

        const size_t m = s - 1;
        size_t o = s;
        if (v[s] < h) {
            while (o + 1 < n && v[o + 1] != 0 && v[o + 1] <= v[o])
                ++o;
        } else {
            while (o + 1 < n && v[o + 1] != 0 && v[o + 1] >= v[o])
                ++o;
        }

        const int64_t duration = static_cast<int64_t>(o - m);
        if (IsEvent(criteria, h, v[o], duration)) {
            events.emplace_hint(events.end(), static_cast<int32_t>(m),
                                EventRecord{h, v[o], static_cast<int32_t>(duration)});
        }
        if (o + 1 == n)
            return;
        r = o;
    }
}
