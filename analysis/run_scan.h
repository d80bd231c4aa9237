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

// Cuts `values` into monotone runs and enters every run that meets the criteria
// into `events`, keyed by its first sample. A 0 is an invalid value: it always ends
// a run and is never part of one. Equal neighbours continue a run, and the last
// sample of a run is the first of the next.
void ScanRuns(const int32_t* values, size_t count, const RunCriteria& criteria,
              std::map<int32_t, EventRecord>& events);
