#pragma once

#include "analysis/event_record.h"

#include <cstddef>
#include <cstdint>
#include <map>

// What makes a monotone run an event: at least `minDuration` sample intervals, a
// change of at least `minChange`, at most MaxEventDuration intervals, and, when
// `fallsOnly` is set, a fall.
struct RunCriteria
{
    int32_t minDuration;
    int32_t minChange;
    bool fallsOnly;
};

// Cuts a series into monotone runs and enters every run that meets the criteria
// into `events`, keyed by its first sample. Values are never negative; a 0 is an
// invalid value: it always ends a run and is never part of one. A plateau before a
// run starts it at its last sample, equal neighbours continue a run, and the last
// sample of a run is the first of the next.
//
// The series may arrive in pieces: Scan reads up to `limit` and picks up where it
// stopped on the next call, so a long series can be scanned while it is still in
// the cache that filled it.
class RunScanner
{
public:
    RunScanner(const RunCriteria& criteria, std::map<int32_t, EventRecord>& events)
        : m_criteria(criteria), m_events(events)
    {
    }

    // `values` is the whole series; the values before `limit` are final.
    void Scan(const int32_t* values, size_t limit);
    // The series ends at `count`: a run still open is judged like any other.
    void Finish(const int32_t* values, size_t count);

private:
    enum Phase
    {
        SeekingValue, // skipping zeros
        OnPlateau,    // m_position walks over values equal to m_startValue
        Falling,
        Rising,
    };

    void Judge(size_t last, int32_t lastValue);

    RunCriteria m_criteria;
    std::map<int32_t, EventRecord>& m_events;
    Phase m_phase = SeekingValue;
    size_t m_position = 0; // next index to look at
    size_t m_start = 0;    // first sample of the run being extended
    int32_t m_startValue = 0;
};

// The whole of a series at once.
void ScanRuns(const int32_t* values, size_t count, const RunCriteria& criteria,
              std::map<int32_t, EventRecord>& events);
