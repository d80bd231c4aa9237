#pragma once

#include "analysis/analysis_criteria.h"
#include "analysis/artifact_ranges.h"
#include "analysis/event_record.h"
#include "analysis/value_histogram.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// What one analysis pass found in a recording: its values with the artifacts
// blanked, their histograms, and the desaturation and pulse-rate events. Every pass
// replaces all of it; nothing is updated in place.
struct SessionAnalysis
{
    std::vector<int32_t> m_spo2Series; // one value a second, 0 where blanked
    std::vector<int32_t> m_pulseSeries;
    ValueHistogram m_spo2Histogram;
    ValueHistogram m_pulseHistogram;
    std::map<int32_t, EventRecord> m_desatEvents; // keyed by first sample index
    std::map<int32_t, EventRecord> m_pulseEvents;

    // Empties every result; the series keep their allocated room.
    void Clear();
    // Room in the series for `count` samples, or none at all when it cannot be had.
    bool Reserve(size_t count);

    // First sample index to duration of every event, into `out` (emptied first);
    // the number of entries.
    int GetDesatEventSpans(std::map<int, int>& out) const;
    int GetPulseEventSpans(std::map<int, int>& out) const;

    // Statistics over the results. Nothing is cached, so a figure always follows
    // the latest pass.
    int CountSpO2Below(int level) const;
    int CountDesatEventsBelow(int level) const;
    int MinDesatLow() const;
    double AvgDesatLowBelow(int level) const;
    int TotalDesatEventDuration() const;
    int TotalPulseEventDuration() const;
    int DesatTimeBelow(int level) const;
    double MeanSpO2() const;
    double MeanPulse() const;
    int LowestPulse() const;
};

// Writes the SpO2 and pulse values of the seconds [from, to) of a recording at the
// same indices of `spo2` and `pulse`.
using SampleReader = std::function<void(size_t from, size_t to, int32_t* spo2, int32_t* pulse)>;

// The analysis pass over the `count` seconds that `read` gives: the values inside
// `artifacts` count as 0, the events follow `criteria`. The results replace those
// in `results`.
void AnalyseRecording(size_t count, const SampleReader& read, const ArtifactRanges& artifacts,
                      const AnalysisCriteria& criteria, SessionAnalysis& results);
