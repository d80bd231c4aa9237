/*
 * Checks what an analysis pass leaves in a session: the SpO2 and pulse series, oldest sample
 * first, their histograms, and the events found in them. Samples go in through FillRecord or
 * FillSession, artifact ranges are set after that, and RunAnalysis then brings both into the
 * results. The tests cover blanked ranges, a wrapped sample ring, empty sessions, repeated passes
 * and clearing. Long recordings are compared with series built separately in the test.
 */
#include "analysis/analysis_criteria.h"
#include "analysis/run_scan.h"
#include "data/session_data.h"
#include "tests/analysis/sample_sequences.h"
#include "tests/support/session_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Events = std::map<int32_t, EventRecord>;

// Twelve samples of 97, a desaturation to 86 over 20 samples, the recovery.
Values DesatSpO2()
{
    // Linear(96, 86, 19) gives 20 values at indices 12 to 31. The run counts from the last 97, at
    // index 11, so its duration is 31 - 11 = 20.
    return Cat({Repeat(97, 12), Linear(96, 86, 19), Linear(87, 97, 10), Repeat(97, 10)});
}

} // namespace

TEST(SessionAnalysis, SeriesAndHistogramsFollowTheSamplesWithRangesBlanked)
{
    CSessionData record;
    FillRecord(record, {90, 0, 91, 91, 35, 120}, {60, 61, 0, 255, 1, 60});
    // The first range blanks samples 3 and 4 in both series; the one of length 0 blanks nothing,
    // so sample 5 keeps its 120 and 60.
    record.ReplaceArtifacts({{3, 2}, {5, 0}});
    record.RunAnalysis(AnalysisCriteria());

    EXPECT_EQ(record.Analysis().m_spo2Series, (Values{90, 0, 91, 0, 0, 120}));
    EXPECT_EQ(record.Analysis().m_pulseSeries, (Values{60, 61, 0, 0, 0, 60}));
    // Bucket 0 counts the one recorded 0 and the two blanked samples alike, while the blanked 35
    // and 255 are missing from their own buckets.
    EXPECT_EQ(record.Analysis().m_spo2Histogram[0], 3);
    EXPECT_EQ(record.Analysis().m_spo2Histogram[91], 1);
    EXPECT_EQ(record.Analysis().m_spo2Histogram[35], 0);
    EXPECT_EQ(record.Analysis().m_pulseHistogram[0], 3);
    EXPECT_EQ(record.Analysis().m_pulseHistogram[60], 2);
    EXPECT_EQ(record.Analysis().m_pulseHistogram[255], 0);
}

TEST(SessionAnalysis, AnArtifactRangeSplitsAnEventAsZerosWould)
{
    AnalysisCriteria criteria;
    // The split leaves two pieces of 8 samples, so the minimum has to be low enough for both to
    // count.
    criteria.desatMinDuration = 5;
    Values spo2 = DesatSpO2();
    CSessionData marked;
    FillRecord(marked, spo2, {});
    marked.RunAnalysis(criteria);
    ASSERT_EQ(marked.Analysis().m_desatEvents, (Events{{11, {97, 86, 20}}}));

    marked.ReplaceArtifacts({{20, 3}});
    marked.RunAnalysis(criteria);
    // With 20 to 22 blanked, the first piece runs from 11 to 19 and the second from 23 to 31, 8
    // samples each. The second starts from its own first value, 90, not from the plateau at 97.
    EXPECT_EQ(marked.Analysis().m_desatEvents, (Events{{11, {97, 92, 8}}, {23, {90, 86, 8}}}));

    for (size_t i = 20; i < 23; ++i)
        spo2[i] = 0;
    CSessionData zeroed;
    FillRecord(zeroed, spo2, {});
    zeroed.RunAnalysis(criteria);
    EXPECT_EQ(marked.Analysis().m_desatEvents, zeroed.Analysis().m_desatEvents);
    EXPECT_EQ(marked.Analysis().m_spo2Series, zeroed.Analysis().m_spo2Series);
}

TEST(SessionAnalysis, ReadsAWrappedRingOldestFirst)
{
    // Two samples more than the ring holds: the first two are overwritten, and the
    // oldest kept sits at physical index 2.
    std::vector<Sample> received(kSampleCapacity + 2, Sample{70, 95});
    // A Sample is written pulse first, then SpO2. The last one received lands at physical index 1,
    // just before the oldest, so reading in physical order would put both marks in the wrong
    // place.
    received[2] = {3, 13};
    received[kSampleCapacity + 1] = {2, 12};
    CSessionData record;
    FillSession(record, received);
    record.RunAnalysis(AnalysisCriteria());
    const Values& spo2 = record.Analysis().m_spo2Series;
    const Values& pulse = record.Analysis().m_pulseSeries;
    // Stops here on a wrong size, because front() and back() need a series that is not empty.
    ASSERT_EQ(spo2.size(), kSampleCapacity);
    EXPECT_EQ((Values{spo2.front(), spo2[1], spo2.back()}), (Values{13, 95, 12}));
    EXPECT_EQ((Values{pulse.front(), pulse[1], pulse.back()}), (Values{3, 70, 2}));
}

TEST(SessionAnalysis, EmptyAndAllZeroSessions)
{
    CSessionData empty;
    empty.RunAnalysis(AnalysisCriteria());
    EXPECT_TRUE(empty.Analysis().m_spo2Series.empty());
    EXPECT_TRUE(empty.Analysis().m_spo2Histogram.Empty());
    EXPECT_TRUE(empty.Analysis().m_desatEvents.empty());

    CSessionData zeros;
    FillRecord(zeros, Repeat(0, 400), Repeat(0, 400));
    zeros.RunAnalysis(AnalysisCriteria());
    EXPECT_EQ(zeros.Analysis().m_spo2Histogram[0], 400);
    EXPECT_EQ(zeros.Analysis().m_pulseHistogram[0], 400);
    // Zeros are in the histogram but stand for no measurement, so they are not counted as below
    // any level, even one above every possible byte.
    EXPECT_EQ(zeros.Analysis().CountSpO2Below(256), 0);
    EXPECT_TRUE(zeros.Analysis().m_desatEvents.empty());
    EXPECT_TRUE(zeros.Analysis().m_pulseEvents.empty());
}

TEST(SessionAnalysis, EachPassStartsAfreshWithItsOwnCriteria)
{
    CSessionData record;
    FillRecord(record, DesatSpO2(), Cat({Repeat(70, 5), Linear(70, 77, 9), Repeat(77, 3), {76}}));
    record.SetDesatLevel(93);
    record.RunAnalysis(AnalysisCriteria());
    ASSERT_EQ(record.Analysis().m_desatEvents.size(), 1u);
    // The last 70 is at index 5 and the held 77 carries the rise to index 17, so the duration is
    // 17 - 5 = 12.
    ASSERT_EQ(record.Analysis().m_pulseEvents, (Events{{5, {70, 77, 12}}}));

    AnalysisCriteria stricter;
    // The fall is 97 - 86 = 11 points and the rise lasts 12 samples, so each new limit misses by
    // one. Events left from the first pass would show up here.
    stricter.desatDrop = 12;
    stricter.pulseMinDuration = 13;
    record.RunAnalysis(stricter);
    EXPECT_TRUE(record.Analysis().m_desatEvents.empty());
    EXPECT_TRUE(record.Analysis().m_pulseEvents.empty());
    EXPECT_EQ(record.Analysis().m_spo2Series.size(), DesatSpO2().size());
    EXPECT_EQ(record.DesatLevel(), 93);
}

TEST(SessionAnalysis, ClearKeepsRangesLevelAndCapacity)
{
    CSessionData record;
    FillRecord(record, DesatSpO2(), {});
    record.ReplaceArtifacts({{1, 2}});
    record.SetDesatLevel(90);
    record.RunAnalysis(AnalysisCriteria());
    const size_t capacity = record.Analysis().m_spo2Series.capacity();

    record.ClearAnalysis();
    EXPECT_TRUE(record.Analysis().m_spo2Series.empty());
    EXPECT_TRUE(record.Analysis().m_pulseSeries.empty());
    // Clearing empties the series but keeps its memory for the next pass.
    EXPECT_EQ(record.Analysis().m_spo2Series.capacity(), capacity);
    EXPECT_TRUE(record.Analysis().m_spo2Histogram.Empty());
    EXPECT_TRUE(record.Analysis().m_pulseHistogram.Empty());
    EXPECT_TRUE(record.Analysis().m_desatEvents.empty());
    EXPECT_EQ(record.Artifacts(), (std::map<int32_t, int32_t>{{1, 2}}));
    EXPECT_EQ(record.DesatLevel(), 90);
}

TEST(SessionAnalysis, EventSpansReplaceTheOutputMap)
{
    CSessionData record;
    FillRecord(record, DesatSpO2(), Cat({Linear(70, 80, 10), Linear(79, 70, 9), {71}}));
    record.RunAnalysis(AnalysisCriteria());
    // The stale entry has to vanish: the call replaces the map's contents and returns the number
    // of events.
    std::map<int, int> spans{{999, 1}};
    EXPECT_EQ(record.Analysis().GetDesatEventSpans(spans), 1);
    EXPECT_EQ(spans, (std::map<int, int>{{11, 20}}));
    EXPECT_EQ(record.Analysis().GetPulseEventSpans(spans), 2);
    // The rise to 80 ends at sample 10 and the fall starts from that same sample.
    EXPECT_EQ(spans, (std::map<int, int>{{0, 10}, {10, 10}}));
}

TEST(SessionAnalysis, LongWrappedRecordingsAreReadAndBlankedAcrossBlocks)
{
    // Logical sample i sits at (start + i) mod capacity; the ranges straddle the
    // places where a long recording is taken in pieces.
    constexpr uint32_t kStart = 80000;
    // None of these 50s is kept, since a whole ring's worth of samples follows them.
    std::vector<Sample> received(kStart, Sample{50, 50});
    Values spo2(kSampleCapacity);
    Values pulse(kSampleCapacity);
    for (uint32_t i = 0; i < kSampleCapacity; ++i) {
        spo2[i] = 90 + static_cast<int32_t>(i % 7);
        pulse[i] = 60 + static_cast<int32_t>(i % 50);
        received.push_back({static_cast<uint8_t>(pulse[i]), static_cast<uint8_t>(spo2[i])});
    }
    CSessionData record;
    FillSession(record, received);
    record.ReplaceArtifacts({{8000, 500}, {16380, 10}});
    // Blanks the expected series by the same ranges, so that they can be compared whole with the
    // analysed ones.
    for (const auto& [first, length] : record.Artifacts()) {
        std::fill_n(spo2.begin() + first, length, 0);
        std::fill_n(pulse.begin() + first, length, 0);
    }
    AnalysisCriteria criteria;
    // The pulse climbs from 60 to 109 in 49 steps and falls back in one. The climbs pass a change
    // of 40, while the one-sample falls are shorter than the minimum duration of 8.
    criteria.pulseChange = 40;
    record.RunAnalysis(criteria);

    EXPECT_EQ(record.Analysis().m_spo2Series, spo2);
    EXPECT_EQ(record.Analysis().m_pulseSeries, pulse);
    // The ranges hold 500 + 10 samples, and no recorded value is 0: SpO2 runs from 90 to 96 and
    // pulse from 60 to 109.
    EXPECT_EQ(record.Analysis().m_spo2Histogram[0], 510);
    EXPECT_EQ(record.Analysis().m_pulseHistogram[0], 510);
    EXPECT_EQ(record.Analysis().m_spo2Histogram[90], std::count(spo2.begin(), spo2.end(), 90));
    EXPECT_EQ(record.Analysis().m_pulseHistogram[109], std::count(pulse.begin(), pulse.end(), 109));
    Events pulseEvents;
    // The expected events come from one scan over the whole blanked series, so an event that
    // crosses from one piece to the next must come out neither cut nor doubled. The check that
    // there are some keeps two empty maps from passing.
    ScanRuns(pulse.data(), pulse.size(), {8, 40, false}, pulseEvents);
    EXPECT_FALSE(pulseEvents.empty());
    EXPECT_EQ(record.Analysis().m_pulseEvents, pulseEvents);
}
