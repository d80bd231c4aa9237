// Artifact-range edits: a recording of any length, then marks and unmarks of any
// range. After every edit the ranges neither overlap nor touch, lie within the
// recording and cover exactly the samples a plain set of marked samples holds; the
// analysis afterwards gives the figures of the same samples marked one by one, and
// of a recording whose marked samples were 0 in the first place.

#include "fuzz/fuzz_support.h"

#include "analysis/analysis_criteria.h"
#include "analysis/artifact_ranges.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "plotting/report_figures.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <limits>

// Found by the comparisons of the standard containers, so not in the namespace below.
static bool operator==(const FigureRow& a, const FigureRow& b)
{
    return a.label == b.label && a.values == b.values;
}

namespace {

// Every figure the analysis gives, as the statistics and the report ask for them.
struct Figures
{
    std::vector<int32_t> spo2, pulse;
    std::vector<int32_t> spo2Histogram, pulseHistogram;
    std::map<int32_t, EventRecord> desats, pulses;
    std::vector<double> queries;
    ReportFigures report;
};

// The duration less the marked samples differs by design between a recording with
// ranges and one with zeros; everything else is the same.
bool SameFigures(const Figures& a, const Figures& b, bool compareAnalysed)
{
    const ReportFigures& x = a.report;
    const ReportFigures& y = b.report;
    return a.spo2 == b.spo2 && a.pulse == b.pulse && a.spo2Histogram == b.spo2Histogram &&
           a.pulseHistogram == b.pulseHistogram && a.desats == b.desats && a.pulses == b.pulses &&
           a.queries == b.queries && x.eventTable == y.eventTable && x.spo2Data == y.spo2Data &&
           x.pulseData == y.pulseData && x.eventDistribution == y.eventDistribution &&
           x.timeBelow == y.timeBelow && x.duration == y.duration &&
           (!compareAnalysed || x.analysed == y.analysed) && x.criteriaText == y.criteriaText;
}

enum class Step
{
    Run,    // analyse afresh
    Read,   // read the figures of the last pass into `figures`
    Mark,   // mark or unmark [first, first + length) as the view does, which analyses
    Unmark, // again when the ranges changed; returns whether they did
};

// Every call into the analysis is here, so that a change of its interface is met in
// one place.
bool Analysis(Step step, CSessionData& session, const AnalysisCriteria& criteria,
              Figures* figures = nullptr, int32_t first = 0, int32_t length = 0)
{
    if (step == Step::Mark || step == Step::Unmark)
        return EditSessionArtifacts(session, first, length, step == Step::Mark, criteria);
    if (step == Step::Run) {
        session.RunAnalysis(criteria);
        return true;
    }
    const SessionAnalysis& a = session.Analysis();
    Figures& f = *figures;
    f.spo2 = a.m_spo2Series;
    f.pulse = a.m_pulseSeries;
    for (int v = 0; v < 256; ++v) {
        f.spo2Histogram.push_back(a.m_spo2Histogram[v]);
        f.pulseHistogram.push_back(a.m_pulseHistogram[v]);
    }
    f.desats = a.m_desatEvents;
    f.pulses = a.m_pulseEvents;
    std::map<int, int> spans;
    f.queries.push_back(a.GetDesatEventSpans(spans));
    f.queries.push_back(a.GetPulseEventSpans(spans));
    for (int level : {-1, 0, 1, 35, 80, 85, 88, 90, 95, 100, 101, 255, 256, 1000}) {
        f.queries.push_back(a.CountSpO2Below(level));
        f.queries.push_back(a.CountDesatEventsBelow(level));
        f.queries.push_back(a.AvgDesatLowBelow(level));
        f.queries.push_back(a.DesatTimeBelow(level));
    }
    f.queries.insert(f.queries.end(),
                     {static_cast<double>(a.MinDesatLow()),
                      static_cast<double>(a.TotalDesatEventDuration()),
                      static_cast<double>(a.TotalPulseEventDuration()), a.MeanSpO2(), a.MeanPulse(),
                      static_cast<double>(a.LowestPulse())});
    SessionHeader header;
    header.sampleCount = session.Count();
    f.report = ComputeReportFigures(session, header, criteria);
    return true;
}

// A night with falls and rises of both values, some readings missing.
std::vector<Sample> NightSamples(uint32_t count, uint32_t seed)
{
    std::vector<Sample> samples(count);
    uint32_t state = seed | 1;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    int spo2 = 96, pulse = 70, direction = -1;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t r = next();
        if (r % 23 == 0)
            direction = -direction;
        spo2 = std::clamp(spo2 + (r % 3 == 0 ? 0 : direction), 60, 100);
        pulse = std::clamp(pulse + static_cast<int>(r >> 8) % 5 - 2 + direction, 30, 200);
        const bool missing = (r >> 16) % 61 == 0;
        samples[i] = Sample{static_cast<uint8_t>(missing ? 0 : pulse),
                            static_cast<uint8_t>(missing ? 0 : spo2)};
    }
    return samples;
}

int32_t PickIndex(FuzzedDataProvider& in, uint32_t count)
{
    if (in.ConsumeIntegral<uint8_t>() >= 240)
        return in.ConsumeIntegral<int32_t>();
    return static_cast<int32_t>(in.ConsumeIntegralInRange<int64_t>(-4, int64_t{count} + 4));
}

int32_t PickLength(FuzzedDataProvider& in, uint32_t count)
{
    const uint8_t kind = in.ConsumeIntegral<uint8_t>();
    if (kind >= 240)
        return in.ConsumeIntegral<int32_t>();
    if (kind >= 200)
        return std::numeric_limits<int32_t>::max() - in.ConsumeIntegralInRange<int32_t>(0, 4);
    return static_cast<int32_t>(in.ConsumeIntegralInRange<int64_t>(-2, int64_t{count} + 4));
}

// The runs of marked samples. A range of no samples marks nothing, so it is left
// out of the comparison.
ArtifactRanges RunsOf(const std::vector<bool>& marked)
{
    ArtifactRanges runs;
    for (size_t i = 0; i < marked.size();) {
        if (!marked[i]) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < marked.size() && marked[end])
            ++end;
        runs.emplace(static_cast<int32_t>(i), static_cast<int32_t>(end - i));
        i = end;
    }
    return runs;
}

ArtifactRanges WithoutEmpty(const ArtifactRanges& ranges)
{
    ArtifactRanges out;
    for (const auto& [first, length] : ranges) {
        if (length != 0)
            out.emplace(first, length);
    }
    return out;
}

void CheckInvariants(const ArtifactRanges& ranges, uint32_t count)
{
    int64_t previousEnd = -1;
    for (const auto& [first, length] : ranges) {
        const int64_t end = int64_t{first} + length;
        FUZZ_CHECK(first >= 0 && length >= 0 && end <= int64_t{count});
        // Neither overlapping nor touching the one before.
        FUZZ_CHECK(first > previousEnd);
        previousEnd = end;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const uint32_t count = in.ConsumeIntegralInRange<uint32_t>(0, 1500);
    const uint32_t seed = in.ConsumeIntegral<uint32_t>();
    AnalysisCriteria criteria;
    if (in.ConsumeBool()) {
        criteria.desatDrop = in.ConsumeIntegralInRange<int32_t>(0, 10);
        criteria.desatMinDuration = in.ConsumeIntegralInRange<int32_t>(0, 20);
        criteria.pulseChange = in.ConsumeIntegralInRange<int32_t>(0, 10);
        criteria.pulseMinDuration = in.ConsumeIntegralInRange<int32_t>(0, 20);
    }

    CSessionData& session = EmptyRecord(0);
    session.Assign(NightSamples(count, seed), StartTime(), criteria);
    Analysis(Step::Run, session, criteria);

    std::vector<bool> marked(count, false);
    for (int edits = 0; edits < 64 && in.remaining_bytes() > 0; ++edits) {
        const bool add = in.ConsumeBool();
        const int32_t first = PickIndex(in, count);
        const int32_t length = PickLength(in, count);

        const ArtifactRanges before = session.Artifacts();
        const ArtifactEdit edit = EditArtifactRanges(before, first, length, add, count);
        FUZZ_CHECK(edit.changed == (edit.ranges != before));
        CheckInvariants(edit.ranges, count);

        const int64_t from = std::max<int64_t>(first, 0);
        const int64_t to = std::min<int64_t>(int64_t{first} + length, count);
        for (int64_t k = from; k < to; ++k)
            marked[static_cast<size_t>(k)] = add;
        FUZZ_CHECK(WithoutEmpty(edit.ranges) == RunsOf(marked));

        // The session's own edit does the same.
        FUZZ_CHECK(Analysis(add ? Step::Mark : Step::Unmark, session, criteria, nullptr, first,
                            length) == edit.changed);
        FUZZ_CHECK(session.Artifacts() == edit.ranges);
    }
    // Without a new pass: what the edits left is what counts.
    Figures edited;
    Analysis(Step::Read, session, criteria, &edited);

    // The same samples marked one at a time.
    CSessionData& oneByOne = EmptyRecord(1);
    oneByOne.Assign(NightSamples(count, seed), StartTime(), criteria);
    for (uint32_t k = 0; k < count; ++k) {
        if (marked[k])
            oneByOne.ReplaceArtifacts(
                EditArtifactRanges(oneByOne.Artifacts(), static_cast<int32_t>(k), 1, true, count)
                    .ranges);
    }
    CheckInvariants(oneByOne.Artifacts(), count);
    FUZZ_CHECK(oneByOne.Artifacts() == RunsOf(marked));
    Figures single;
    Analysis(Step::Run, oneByOne, criteria);
    Analysis(Step::Read, oneByOne, criteria, &single);
    FUZZ_CHECK(SameFigures(edited, single, true));

    // The marked samples as readings the device did not give.
    std::vector<Sample> withZeros = NightSamples(count, seed);
    for (uint32_t k = 0; k < count; ++k) {
        if (marked[k])
            withZeros[k] = Sample{0, 0};
    }
    CSessionData& zeros = EmptyRecord(2);
    zeros.Assign(std::move(withZeros), StartTime(), criteria);
    Figures blank;
    Analysis(Step::Run, zeros, criteria);
    Analysis(Step::Read, zeros, criteria, &blank);
    FUZZ_CHECK(SameFigures(edited, blank, false));
    return 0;
}
