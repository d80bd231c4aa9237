/*
 * Times the analysis of a recording on a synthetic night: the pass itself, the standard indices
 * over its result, and the opening of a saved file, with a bare copy of the samples as the floor
 * to hold them against. Night makes the samples and Fill puts them into a session where a
 * benchmark needs one ready, both before the timed loop. Rates are reported in samples, so runs of
 * different lengths can be compared.
 */
#include "analysis/analysis_criteria.h"
#include "analysis/standard_indices.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/session_load.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/file.h>

namespace {

// A night as an oximeter reports it: averaged readings that hold for a few seconds,
// SpO2 near 95 with a desaturation every five minutes, pulse wandering near 70, and
// now and then a dropped reading.
std::vector<Sample> Night(size_t n)
{
    // The seed is fixed, so a given length yields the same night on every run and timings stay
    // comparable.
    std::mt19937 random(11);
    std::vector<Sample> samples(n);
    int spo2 = 95;
    int pulse = 70;
    int dip = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t phase = i % 300;
        if (phase == 0)
            dip = 3 + static_cast<int>(random() % 10);
        // The target sinks over the first 40 samples of each 300, then jumps back to 95.
        // Multiplying before dividing keeps the steps fine: with dip 12, phase 20 gives 95 - 240 /
        // 40 = 89 and phase 39 gives 95 - 468 / 40 = 84. The reading follows by one point about
        // every third sample, so it lags behind.
        const int target = phase < 40 ? 95 - dip * static_cast<int>(phase) / 40 : 95;
        if (random() % 3 == 0)
            spo2 += spo2 < target ? 1 : spo2 > target ? -1 : static_cast<int>(random() % 3) - 1;
        if (random() % 2 == 0)
            pulse = std::min(std::max(pulse + static_cast<int>(random() % 3) - 1, 45), 120);
        // Only the stored sample becomes zero; the two walks go on, so the next reading resumes at
        // the old level instead of climbing from zero.
        const bool dropped = random() % 2000 == 0;
        samples[i] = {static_cast<uint8_t>(dropped ? 0 : pulse),
                      static_cast<uint8_t>(dropped ? 0 : spo2)};
    }
    return samples;
}

void Fill(CSessionData& record, const std::vector<Sample>& samples)
{
    record.Assign(samples, StartTime(), AnalysisCriteria());
}

void BM_RunAnalysis(benchmark::State& state)
{
    CSessionData record;
    Fill(record, Night(static_cast<size_t>(state.range(0))));
    record.ReplaceArtifacts({{1000, 600}, {30000, 120}});
    for (auto _ : state) {
        record.RunAnalysis(AnalysisCriteria());
        benchmark::DoNotOptimize(record.Analysis().m_desatEvents.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Read after the loop, from the last pass: a changed count means that two timings did not
    // measure the same work.
    state.counters["events"] = static_cast<double>(record.Analysis().m_desatEvents.size() +
                                                   record.Analysis().m_pulseEvents.size());
}
BENCHMARK(BM_RunAnalysis)->Arg(86400)->Arg(87382)->Arg(873820)->Unit(benchmark::kMicrosecond);

// The standard indices over the analysed series of the same night: to be weighed
// against BM_RunAnalysis of the same length.
void BM_StandardIndices(benchmark::State& state)
{
    CSessionData record;
    Fill(record, Night(static_cast<size_t>(state.range(0))));
    record.ReplaceArtifacts({{1000, 600}, {30000, 120}});
    // The indices read the series this pass leaves behind, so it must come first; outside the
    // loop, it adds nothing to their time.
    record.RunAnalysis(AnalysisCriteria());
    for (auto _ : state) {
        const StandardIndices s = ComputeStandardIndices(record.Analysis().m_spo2Series);
        benchmark::DoNotOptimize(s.drops3.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    const StandardIndices s = ComputeStandardIndices(record.Analysis().m_spo2Series);
    state.counters["drops3"] = static_cast<double>(s.drops3.size());
    state.counters["drops4"] = static_cast<double>(s.drops4.size());
}
BENCHMARK(BM_StandardIndices)->Arg(86400)->Arg(87382)->Arg(873820)->Unit(benchmark::kMicrosecond);

// The least a pass must do: copy every sample into the two series.
void BM_CopySeries(benchmark::State& state)
{
    const std::vector<Sample> samples = Night(static_cast<size_t>(state.range(0)));
    std::vector<int32_t> spo2;
    std::vector<int32_t> pulse;
    for (auto _ : state) {
        const size_t n = samples.size();
        // Clearing keeps the capacity, so only the first round allocates, but it makes resize zero
        // all n elements again before the copy.
        spo2.clear();
        pulse.clear();
        spo2.resize(n);
        pulse.resize(n);
        for (size_t i = 0; i < n; ++i) {
            spo2[i] = samples[i].spo2;
            pulse[i] = samples[i].pulse;
        }
        benchmark::DoNotOptimize(spo2.data());
        benchmark::DoNotOptimize(pulse.data());
        // Makes the stores count as observed; otherwise the compiler could drop the copy.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopySeries)->Arg(87382)->Arg(873820)->Unit(benchmark::kMicrosecond);

// Opening a 24-hour ".velR" file: header check, samples, analysis pass.
void BM_LoadAndAnalyse(benchmark::State& state)
{
    const std::vector<Sample> samples = Night(static_cast<size_t>(state.range(0)));
    SessionHeader header;
    header.sampleCount = static_cast<uint32_t>(samples.size());
    uint8_t bytes[SessionHeader::kSize];
    header.ToBytes(bytes);
    const std::string path = "/tmp/velora-bench-" + std::to_string(::getpid()) + ".velR";
    {
        // The block closes the file before the loop opens it for reading.
        wxFile out(path, wxFile::write);
        out.Write(bytes, sizeof bytes);
        out.Write(samples.data(), samples.size() * sizeof(Sample));
    }

    CSessionData record;
    SessionHeader loaded;
    for (auto _ : state) {
        wxFile file(path);
        if (!LoadSessionFile(file, loaded, record, AnalysisCriteria())) {
            // SkipWithError does not leave the loop by itself; the break does, and the temporary
            // file is still removed below.
            state.SkipWithError("the file did not load");
            break;
        }
        benchmark::DoNotOptimize(record.Analysis().m_desatEvents.size());
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadAndAnalyse)->Arg(87382)->Unit(benchmark::kMicrosecond);

} // namespace
