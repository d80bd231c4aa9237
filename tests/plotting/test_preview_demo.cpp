/*
 * Builds the preview demo twice with the same default criteria and demands that every sample match
 * byte for byte, then checks the first build's start time, length and event counts.
 */
#include "data/session_data.h"
#include "data/session_header.h"
#include "plotting/preview_demo.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PreviewDemo, TheSameAnalysedNightOnEveryBuild)
{
    CSessionData first;
    SessionHeader firstHeader;
    BuildPreviewDemo(first, firstHeader, AnalysisCriteria());
    CSessionData second;
    SessionHeader secondHeader;
    BuildPreviewDemo(second, secondHeader, AnalysisCriteria());

    ASSERT_EQ(first.StoredCount(), kPreviewDemoSeconds);
    EXPECT_EQ(firstHeader.sampleCount, kPreviewDemoSeconds);
    EXPECT_EQ(firstHeader.StartTimeText(), "03/14/26 23:30:00");
    EXPECT_EQ(first.StartHour(), 23);
    EXPECT_EQ(first.StartMinute(), 30);
    // The comparison covers the whole Sample structure, and the first mismatch ends the test with
    // its index i.
    for (uint32_t i = 0; i < kPreviewDemoSeconds; ++i)
        ASSERT_EQ(0, std::memcmp(first.SampleAt(i), second.SampleAt(i), sizeof(Sample))) << i;

    // A page worth picturing: events of both kinds, some inside the pictured window.
    EXPECT_GE(first.Analysis().m_desatEvents.size(), 10u);
    EXPECT_GE(first.Analysis().m_pulseEvents.size(), 5u);
    // lower_bound gives the first event at or after a position, so two different results mean that
    // at least one event key lies from kPreviewDemoWindowFirst up to, but not including,
    // kPreviewDemoWindowLast.
    EXPECT_NE(first.Analysis().m_desatEvents.lower_bound(kPreviewDemoWindowFirst),
              first.Analysis().m_desatEvents.lower_bound(kPreviewDemoWindowLast));
    EXPECT_LT(kPreviewDemoWindowLast, kPreviewDemoSeconds);
}
