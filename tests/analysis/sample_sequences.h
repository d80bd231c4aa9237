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

// Gives the record the samples as a loaded file would, oldest first; the shorter
// series is padded with 0.
inline void FillRecord(CSessionData& record, const Values& spo2, const Values& pulse)
{
    std::vector<Sample> samples(std::max(spo2.size(), pulse.size()));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i].spo2 = static_cast<uint8_t>(i < spo2.size() ? spo2[i] : 0);
        samples[i].pulse = static_cast<uint8_t>(i < pulse.size() ? pulse[i] : 0);
    }
    record.Assign(std::move(samples), StartTime(), AnalysisCriteria());
}

inline void PrintTo(const EventRecord& e, std::ostream* os)
{
    *os << "{" << e.startValue << ", " << e.endValue << ", " << e.duration << "}";
}
