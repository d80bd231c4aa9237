#pragma once

#include "analysis/analysis_criteria.h"
#include "analysis/event_record.h"
#include "data/session_data.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

// Small value sequences for analysis tests.
using Values = std::vector<int32_t>;

// d + 1 values from `from` to `to`, monotone, the steps spread evenly: the first
// step comes at once, `to` is reached only by the last value.
inline Values Linear(int32_t from, int32_t to, int32_t d)
{
    Values v;
    for (int32_t i = 0; i <= d; ++i)
        v.push_back(to + (from - to) * (d - i) / d);
    return v;
}

inline Values Repeat(int32_t value, size_t count)
{
    return Values(count, value);
}

inline Values Cat(std::initializer_list<Values> parts)
{
    Values all;
    for (const Values& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Puts the samples straight into the record's store, oldest first, as a loaded
// file would leave them; the shorter series is padded with 0.
inline void FillRecord(CSessionData& record, const Values& spo2, const Values& pulse)
{
    const size_t n = std::max(spo2.size(), pulse.size());
    if (n > record.m_capacity) {
        record.m_samples.reset(new Sample[n]());
        record.m_capacity = static_cast<uint32_t>(n);
    }
    for (size_t i = 0; i < n; ++i) {
        record.m_samples[i].spo2 = static_cast<uint8_t>(i < spo2.size() ? spo2[i] : 0);
        record.m_samples[i].pulse = static_cast<uint8_t>(i < pulse.size() ? pulse[i] : 0);
    }
    record.m_start = 0;
    record.m_count = static_cast<uint32_t>(n);
}

inline void PrintTo(const EventRecord& e, std::ostream* os)
{
    *os << "{" << e.startValue << ", " << e.endValue << ", " << e.duration << "}";
}
