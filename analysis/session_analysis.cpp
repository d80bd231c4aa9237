#include "analysis/analysis_criteria.h"
#include "analysis/run_scan.h"
#include "data/session_data.h"

#include <algorithm>
#include <array>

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
    // The series keep their size when the session is analysed again, so that they
    // are not cleared only to be overwritten.
    m_spo2Histogram.Clear();
    m_pulseHistogram.Clear();
    m_desatEvents.clear();
    m_pulseEvents.clear();
    const size_t n = StoredCount();
    m_spo2Series.resize(n);
    m_pulseSeries.resize(n);

    // The counts alternate between two tables so that a value held for several
    // seconds does not make each increment wait for the one before.
    std::array<std::array<int32_t, 256>, 2> spo2Counts{};
    std::array<std::array<int32_t, 256>, 2> pulseCounts{};
    auto copy = [&](const Sample* from, size_t count, size_t to) {
        for (size_t i = 0; i < count; ++i) {
            const Sample s = from[i];
            m_spo2Series[to + i] = s.spo2;
            m_pulseSeries[to + i] = s.pulse;
            ++spo2Counts[i & 1][s.spo2];
            ++pulseCounts[i & 1][s.pulse];
        }
    };
    // A blanked sample counts as 0. Edits keep the ranges within the recording;
    // bounding them here too keeps a range set by other means from writing past
    // the series.
    auto blank = [&](size_t from, size_t to) {
        for (const auto& [first, length] : m_artifactRanges) {
            const int64_t a = std::max<int64_t>(first, static_cast<int64_t>(from));
            const int64_t b =
                std::min<int64_t>(static_cast<int64_t>(first) + length, static_cast<int64_t>(to));
            for (int64_t k = a; k < b; ++k) {
                const auto i = static_cast<size_t>(k);
                --spo2Counts[0][static_cast<uint8_t>(m_spo2Series[i])];
                --pulseCounts[0][static_cast<uint8_t>(m_pulseSeries[i])];
                ++spo2Counts[0][0];
                ++pulseCounts[0][0];
                m_spo2Series[i] = 0;
                m_pulseSeries[i] = 0;
            }
        }
    };

    // Block by block, so that a long recording is scanned while its block is still
    // in the cache that the copy filled.
    const AnalysisCriteria& c = g_analysisCriteria;
    RunScanner desats({c.desatMinDuration, c.desatDrop, true}, m_desatEvents);
    RunScanner pulses({c.pulseMinDuration, c.pulseChange, false}, m_pulseEvents);
    constexpr size_t kBlock = 8192;
    for (size_t from = 0; from < n; from += kBlock) {
        const size_t to = std::min(n, from + kBlock);
        // Logical index i lies at (m_start + i) mod m_capacity.
        const size_t physical = (m_start + from) % m_capacity;
        const size_t head = std::min(to - from, static_cast<size_t>(m_capacity) - physical);
        copy(&m_samples[physical], head, from);
        copy(&m_samples[0], to - from - head, from + head);
        blank(from, to);
        desats.Scan(m_spo2Series.data(), to);
        pulses.Scan(m_pulseSeries.data(), to);
    }
    desats.Finish(m_spo2Series.data(), n);
    pulses.Finish(m_pulseSeries.data(), n);

    for (int v = 0; v < 256; ++v) {
        m_spo2Histogram.Add(static_cast<uint8_t>(v), spo2Counts[0][v] + spo2Counts[1][v]);
        m_pulseHistogram.Add(static_cast<uint8_t>(v), pulseCounts[0][v] + pulseCounts[1][v]);
    }
}

int CSessionData::GetDesatEventSpans(std::map<int, int>& out) const
{
    return SpansOf(m_desatEvents, out);
}

int CSessionData::GetPulseEventSpans(std::map<int, int>& out) const
{
    return SpansOf(m_pulseEvents, out);
}
