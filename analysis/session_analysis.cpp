#include "analysis/session_analysis.h"
#include "analysis/run_scan.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

int SpansOf(const std::map<int32_t, EventRecord>& events, std::map<int, int>& out)
{
    out.clear();
    for (const auto& [start, event] : events)
        out.emplace_hint(out.end(), start, event.duration);
    return static_cast<int>(out.size());
}

} // namespace

void SessionAnalysis::Clear()
{
    m_spo2Series.clear();
    m_pulseSeries.clear();
    m_spo2Histogram.Clear();
    m_pulseHistogram.Clear();
    m_desatEvents.clear();
    m_pulseEvents.clear();
}

bool SessionAnalysis::Reserve(size_t count)
{
    try {
        m_spo2Series.reserve(count);
        m_pulseSeries.reserve(count);
        return true;
    } catch (const std::bad_alloc&) {
        std::vector<int32_t>().swap(m_spo2Series);
        std::vector<int32_t>().swap(m_pulseSeries);
        return false;
    }
}

int SessionAnalysis::GetDesatEventSpans(std::map<int, int>& out) const
{
    return SpansOf(m_desatEvents, out);
}

int SessionAnalysis::GetPulseEventSpans(std::map<int, int>& out) const
{
    return SpansOf(m_pulseEvents, out);
}

void AnalyseRecording(size_t count, const SampleReader& read, const ArtifactRanges& artifacts,
                      const AnalysisCriteria& criteria, SessionAnalysis& results)
{
    // The series keep their size when a recording is analysed again, so that they
    // are not cleared only to be overwritten.
    results.m_spo2Histogram.Clear();
    results.m_pulseHistogram.Clear();
    results.m_desatEvents.clear();
    results.m_pulseEvents.clear();
    std::vector<int32_t>& spo2 = results.m_spo2Series;
    std::vector<int32_t>& pulse = results.m_pulseSeries;
    spo2.resize(count);
    pulse.resize(count);

    // The counts alternate between two tables so that a value held for several
    // seconds does not make each increment wait for the one before.
    std::array<std::array<int32_t, 256>, 2> spo2Counts{};
    std::array<std::array<int32_t, 256>, 2> pulseCounts{};
    auto tally = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            ++spo2Counts[i & 1][static_cast<uint8_t>(spo2[i])];
            ++pulseCounts[i & 1][static_cast<uint8_t>(pulse[i])];
        }
    };
    // A blanked sample counts as 0. Edits keep the ranges within the recording;
    // bounding them here too keeps a range set by other means from writing past
    // the series.
    auto blank = [&](size_t from, size_t to) {
        for (const auto& [first, length] : artifacts) {
            const int64_t a = std::max<int64_t>(first, static_cast<int64_t>(from));
            const int64_t b =
                std::min<int64_t>(static_cast<int64_t>(first) + length, static_cast<int64_t>(to));
            for (int64_t k = a; k < b; ++k) {
                const auto i = static_cast<size_t>(k);
                --spo2Counts[0][static_cast<uint8_t>(spo2[i])];
                --pulseCounts[0][static_cast<uint8_t>(pulse[i])];
                ++spo2Counts[0][0];
                ++pulseCounts[0][0];
                spo2[i] = 0;
                pulse[i] = 0;
            }
        }
    };

    // Block by block, so that a long recording is scanned while its block is still
    // in the cache that the read filled.
    RunScanner desats({criteria.desatMinDuration, criteria.desatDrop, true}, results.m_desatEvents);
    RunScanner pulses({criteria.pulseMinDuration, criteria.pulseChange, false},
                      results.m_pulseEvents);
    constexpr size_t kBlock = 8192;
    for (size_t from = 0; from < count; from += kBlock) {
        const size_t to = std::min(count, from + kBlock);
        read(from, to, spo2.data(), pulse.data());
        tally(from, to);
        blank(from, to);
        desats.Scan(spo2.data(), to);
        pulses.Scan(pulse.data(), to);
    }
    desats.Finish(spo2.data(), count);
    pulses.Finish(pulse.data(), count);

    for (int v = 0; v < 256; ++v) {
        results.m_spo2Histogram.Add(static_cast<uint8_t>(v), spo2Counts[0][v] + spo2Counts[1][v]);
        results.m_pulseHistogram.Add(static_cast<uint8_t>(v),
                                     pulseCounts[0][v] + pulseCounts[1][v]);
    }
}
