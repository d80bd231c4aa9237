/*
 * Checks the editing of artifact ranges, first on bare range maps and then through a session. A
 * range is a first sample with a length, and the expected maps hold ranges that are disjoint and
 * joined where they touch. A table feeds single edits to EditArtifactRanges; the second test
 * checks that EditSessionArtifacts runs a new analysis pass when the stored ranges change and
 * leaves the results alone when they do not.
 */
#include "analysis/artifact_ranges.h"
#include "data/session_data.h"
#include "tests/analysis/sample_sequences.h"

#include <gtest/gtest.h>

namespace {

struct Edit
{
    int32_t first;
    int32_t length;
    // True marks the samples, false unmarks them.
    bool add;
};

constexpr bool kMark = true;
constexpr bool kUnmark = false;

} // namespace

TEST(ArtifactRanges, EditsMergeCutAndClip)
{
    struct Case
    {
        const char* why;
        ArtifactRanges before;
        Edit edit;
        ArtifactRanges after;
        bool changed;
    };
    // A range covers [first, first + length). {10, 10} ends at 20, so marking from 20 touches it
    // and the two become {10, 20}. Unmarking 3 samples from 15 in {10, 20} leaves 10 to 14 and 18
    // to 29, which are {10, 5} and {18, 12}.
    const Case cases[] = {
        {"a first range", {}, {10, 20, kMark}, {{10, 20}}, true},
        {"a range that touches its predecessor joins it",
         {{10, 10}},
         {20, 10, kMark},
         {{10, 20}},
         true},
        {"unmarking the middle of a range leaves its two ends",
         {{10, 20}},
         {15, 3, kUnmark},
         {{10, 5}, {18, 12}},
         true},
        {"a range bridging two others joins all three",
         {{10, 5}, {30, 5}},
         {12, 20, kMark},
         {{10, 25}},
         true},
        {"a longer range at the same start lengthens it and swallows what it reaches",
         {{10, 5}, {20, 5}},
         {10, 12, kMark},
         {{10, 15}},
         true},
        {"a range inside a marked one changes nothing",
         {{10, 20}},
         {12, 3, kMark},
         {{10, 20}},
         false},
        {"a shorter range at the same start changes nothing",
         {{10, 20}},
         {10, 5, kMark},
         {{10, 20}},
         false},
        {"unmarking across several ranges removes exactly the request",
         {{10, 5}, {20, 5}, {30, 5}},
         {12, 20, kUnmark},
         {{10, 2}, {32, 3}},
         true},
        {"unmarking what was never marked changes nothing",
         {{10, 5}},
         {50, 5, kUnmark},
         {{10, 5}},
         false},
        {"unmarking the whole of a range removes it", {{10, 5}}, {10, 5, kUnmark}, {}, true},
        {"a range reaching past the last sample is cut there",
         {},
         {90, 20, kMark},
         {{90, 10}},
         true},
        {"a range starting at the end stores nothing", {}, {100, 5, kMark}, {}, false},
        {"a range starting past the end stores nothing",
         {{10, 5}},
         {150, 5, kMark},
         {{10, 5}},
         false},
        {"a range far past the end does not overflow",
         {},
         {2147483000, 2147483000, kMark},
         {},
         false},
        {"a request of length 0 beside a range changes nothing",
         {{10, 5}},
         {15, 0, kMark},
         {{10, 5}},
         false},
        {"unmarking length 0 inside a range leaves it whole",
         {{10, 5}},
         {12, 0, kUnmark},
         {{10, 5}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The final 100 is the sample count that bounds the edit: marking 20 samples from 90
        // stores {90, 10}. In the overflow row first + length exceeds int32_t, so the bound has to
        // hold without that sum being formed in 32 bits.
        ArtifactEdit edit =
            EditArtifactRanges(c.before, c.edit.first, c.edit.length, c.edit.add, 100);
        EXPECT_EQ(edit.ranges, c.after);
        EXPECT_EQ(edit.changed, c.changed);
    }
}

TEST(ArtifactRanges, SessionIsAnalysedAgainOnlyWhenTheRangesChange)
{
    CSessionData record;
    FillRecord(record, Repeat(95, 100), Repeat(70, 100));
    record.RunAnalysis(AnalysisCriteria());
    // No recorded sample is 0, so what bucket 0 counts later is exactly the blanked samples.
    ASSERT_EQ(record.Analysis().m_spo2Histogram[0], 0);

    EXPECT_TRUE(EditSessionArtifacts(record, 10, 10, true, AnalysisCriteria()));
    EXPECT_TRUE(EditSessionArtifacts(record, 20, 10, true, AnalysisCriteria()));
    EXPECT_EQ(record.Artifacts(), (ArtifactRanges{{10, 20}}));
    EXPECT_EQ(record.Analysis().m_spo2Histogram[0], 20);

    // A pass would refill the series; an edit that changes nothing leaves them alone.
    record.ClearAnalysis();
    // Sample 120 lies past the 100 recorded, and 12 to 14 are marked already, so neither request
    // alters the ranges.
    EXPECT_FALSE(EditSessionArtifacts(record, 120, 10, true, AnalysisCriteria()));
    EXPECT_FALSE(EditSessionArtifacts(record, 12, 3, true, AnalysisCriteria()));
    EXPECT_TRUE(record.Analysis().m_spo2Series.empty());

    EXPECT_TRUE(EditSessionArtifacts(record, 15, 3, false, AnalysisCriteria()));
    EXPECT_EQ(record.Artifacts(), (ArtifactRanges{{10, 5}, {18, 12}}));
    // 20 marked samples less the 3 unmarked. Sample 16 is one of those three and reads 95 again,
    // so blanking must not destroy the recorded value.
    EXPECT_EQ(record.Analysis().m_spo2Histogram[0], 17);
    EXPECT_EQ(record.Analysis().m_spo2Series[16], 95);
}
