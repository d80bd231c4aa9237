#include "analysis/run_scan.h"

namespace {

// A falling run takes in the sample after it unless that is 0 or higher; values are
// never negative, so one unsigned comparison says both.
inline bool EndsFall(const int32_t* v, size_t j)
{
    return static_cast<uint32_t>(v[j] - 1) >= static_cast<uint32_t>(v[j - 1]);
}

// A rising run ends at a lower sample; a 0 is lower than any sample of the run.
inline bool EndsRise(const int32_t* v, size_t j)
{
    return v[j] < v[j - 1];
}

// The first index from `j` on whose sample does not join the run, or `limit`.
// Eight samples are tested at once without a branch, so the end of a run costs one
// well-predicted branch instead of a mispredicted one at every turn of a noisy
// series.
template <bool (*Ends)(const int32_t*, size_t)>
size_t RunEnd(const int32_t* v, size_t j, size_t limit)
{
    for (; j + 8 <= limit; j += 8) {
        unsigned ends = 0;
        for (unsigned k = 0; k < 8; ++k)
            ends |= static_cast<unsigned>(Ends(v, j + k)) << k;
        if (ends != 0)
            return j + static_cast<size_t>(__builtin_ctz(ends));
    }
    while (j < limit && !Ends(v, j))
        ++j;
    return j;
}

} // namespace

void RunScanner::Scan(const int32_t* v, size_t limit)
{
    size_t& j = m_position;
    while (j < limit) {
        switch (m_phase) {
        case SeekingValue:
            while (j < limit && v[j] == 0)
                ++j;
            if (j == limit)
                return;
            m_startValue = v[j];
            ++j;
            m_phase = OnPlateau;
            break;
        case OnPlateau:
            while (j < limit && v[j] == m_startValue)
                ++j;
            if (j == limit)
                return;
            if (v[j] == 0) {
                m_phase = SeekingValue;
                break;
            }
            m_start = j - 1;
            m_phase = v[j] < m_startValue ? Falling : Rising;
            ++j;
            break;
        case Falling:
        case Rising:
            j = m_phase == Falling ? RunEnd<EndsFall>(v, j, limit) : RunEnd<EndsRise>(v, j, limit);
            if (j == limit)
                return;
            // The run's last sample starts the next run; the sample at j differs
            // from it, so the plateau there is empty.
            Judge(j - 1, v[j - 1]);
            m_startValue = v[j - 1];
            m_phase = OnPlateau;
            break;
        }
    }
}

void RunScanner::Finish(const int32_t* v, size_t count)
{
    Scan(v, count);
    if ((m_phase == Falling || m_phase == Rising) && count > 0)
        Judge(count - 1, v[count - 1]);
}

void RunScanner::Judge(size_t last, int32_t lastValue)
{
    const int64_t duration = static_cast<int64_t>(last - m_start);
    const int64_t change = static_cast<int64_t>(m_startValue) - lastValue;
    if (duration < m_criteria.minDuration || duration > MaxEventDuration)
        return;
    if ((change < 0 ? -change : change) < m_criteria.minChange)
        return;
    if (m_criteria.fallsOnly && lastValue >= m_startValue)
        return;
    m_events.emplace_hint(m_events.end(), static_cast<int32_t>(m_start),
                          EventRecord{m_startValue, lastValue, static_cast<int32_t>(duration)});
}

void ScanRuns(const int32_t* values, size_t count, const RunCriteria& criteria,
              std::map<int32_t, EventRecord>& events)
{
    RunScanner scanner(criteria, events);
    scanner.Finish(values, count);
}
