#include "analysis/analysis_criteria.h"
#include "analysis/run_scan.h"
#include "data/session_data.h"

#include <algorithm>

namespace {

int SpansOf(const std::map<int32_t, EventRecord>& events, std::map<int, int>& out)
{
    out.clear();
    for (const auto& [start, event] : events)
        out.emplace_hint(out.end(), start, event.duration);
    return static_cast<int>(out.size());
}

} // namespace

void CSessionData::ClearAnalysis()
{
    m_spo2Series.clear();
    m_pulseSeries.clear();
    m_spo2Histogram.Clear();
    m_pulseHistogram.Clear();
    m_desatEvents.clear();
    m_pulseEvents.clear();
}

void CSessionData::RunAnalysis()
{
    ClearAnalysis();
    const size_t n = StoredCount();
    m_spo2Series.resize(n);
    m_pulseSeries.resize(n);

    // The ring in two straight pieces: from the oldest sample to the end of the
    // store, then from the start of the store.
    const size_t head = std::min(n, static_cast<size_t>(m_capacity - m_start));
    auto copy = [this](const Sample* from, size_t count, size_t to) {
        for (size_t i = 0; i < count; ++i) {
            m_spo2Series[to + i] = from[i].spo2;
            m_pulseSeries[to + i] = from[i].pulse;
        }
    };
    copy(&m_samples[m_start], head, 0);
    copy(&m_samples[0], n - head, head);

    // Ranges are kept within the recording by every edit; bounding them here as well
    // keeps a range set by other means from writing past the series.
    for (const auto& [first, length] : m_artifactRanges) {
        if (length < 1)
            continue;
        const int64_t from = std::max<int64_t>(first, 0);
        const int64_t to = std::min<int64_t>(static_cast<int64_t>(first) + length, n);
        for (int64_t k = from; k < to; ++k) {
            m_spo2Series[static_cast<size_t>(k)] = 0;
            m_pulseSeries[static_cast<size_t>(k)] = 0;
        }
    }

    for (size_t i = 0; i < n; ++i) {
        m_spo2Histogram.Add(static_cast<uint8_t>(m_spo2Series[i]));
        m_pulseHistogram.Add(static_cast<uint8_t>(m_pulseSeries[i]));
    }

    const AnalysisCriteria& c = g_analysisCriteria;
    ScanRuns(m_spo2Series.data(), n, {c.desatMinDuration, c.desatDrop, true}, m_desatEvents);
    ScanRuns(m_pulseSeries.data(), n, {c.pulseMinDuration, c.pulseChange, false}, m_pulseEvents);
}

int CSessionData::GetDesatEventSpans(std::map<int, int>& out) const
{
    return SpansOf(m_desatEvents, out);
}

int CSessionData::GetPulseEventSpans(std::map<int, int>& out) const
{
    return SpansOf(m_pulseEvents, out);
}
