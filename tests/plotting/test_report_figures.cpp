/*
 * Checks the texts of a report's tables against short synthetic recordings whose figures can be
 * worked out by hand. Most tests fill a record, run the analysis on it and then compute the
 * figures, in that order, because the figures read the events that the analysis stored. The
 * helpers pull labels or values out of the resulting rows so that a whole table can be compared at
 * once. In rows of two values the first belongs to SpO2 and the second to pulse. Dashes stand for
 * a figure that has nothing to divide by, as distinct from a real zero.
 */
#include "analysis/artifact_ranges.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "plotting/report_figures.h"
#include "tests/analysis/sample_sequences.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

Texts Labels(const std::vector<FigureRow>& rows)
{
    Texts labels;
    for (const FigureRow& row : rows)
        labels.push_back(row.label);
    return labels;
}

// The values of every row, in order, for tables of one value per row.
Texts Column(const std::vector<FigureRow>& rows)
{
    // at(0) throws on a row that has no values, so such a row fails the test instead of being read
    // out of bounds.
    Texts values;
    for (const FigureRow& row : rows)
        values.push_back(row.values.at(0));
    return values;
}

Texts Find(const std::vector<FigureRow>& rows, const std::string& label)
{
    for (const FigureRow& row : rows)
        if (row.label == label)
            return row.values;
    // ADD_FAILURE records the missing label without ending the test; the empty list returned next
    // then differs from whatever values the caller expects.
    ADD_FAILURE() << "no row " << label;
    return {};
}

// The tables are expected to come out right with a header count of 0, so their times must come
// from the record; only the test of the duration texts passes a count.
ReportFigures Figures(const CSessionData& record, uint32_t headerCount = 0)
{
    SessionHeader header;
    header.sampleCount = headerCount;
    return ComputeReportFigures(record, header, AnalysisCriteria());
}

// Twelve desaturations 97 -> 91 over 10 samples in 3600 samples; the plateau of
// each 300-sample block ends in 50 zeros when `zeros` is set.
Values TwelveDesaturations(bool zeros)
{
    // Linear(a, b, n) yields n + 1 samples, both ends included, so a block is 11 + 6 + 233 + 50 =
    // 300 samples and twelve blocks make the 3600 of one hour.
    Values block =
        Cat({Linear(97, 91, 10), Linear(92, 97, 5), Repeat(97, 233), Repeat(zeros ? 0 : 97, 50)});
    Values all;
    for (int i = 0; i < 12; ++i)
        all = Cat({all, block});
    return all;
}

} // namespace

TEST(ReportFigures, RowsInReportOrderWithTheLevelInTheirLabels)
{
    CSessionData record;
    // A level other than the 88 that other tests find in their labels shows that the labels follow
    // the record's setting. The record stays empty, since the rows must be there without data too.
    record.SetDesatLevel(85);
    record.RunAnalysis(AnalysisCriteria());
    const ReportFigures f = Figures(record);

    // The parentheses around a braced list keep the preprocessor from taking its commas as
    // separators of the macro's arguments; a list of one text does not need them.
    EXPECT_EQ(Labels(f.eventTable),
              (Texts{"Total Events", "Time In Events(min)", "Avg. Event Dur.(sec)", "Index (1/hr)",
                     "% Artifact", "Adjusted Index (1/hr)"}));
    EXPECT_EQ(Labels(f.spo2Data),
              (Texts{"Basal SpO2(%)", "Time(min) < 85%", "Events < 85%", "Minimum SpO2(%)",
                     "Avg. Low SpO2(%)", "Avg. Low SpO2 < 85%"}));
    EXPECT_EQ(Labels(f.pulseData), (Texts{"Avg Pulse Rate(bpm)", "Low Pulse Rate(bpm)"}));
    EXPECT_EQ(Labels(f.eventDistribution),
              (Texts{"  99 - 95", "  94 - 90", "  89 - 85", "  84 - 80", "  79 - 75", "  74 - 70",
                     "  69 - 65", "  64 - 60", "  59 - 55", "  54 - 50", "  49 - 45", "  44 - 40",
                     "  39 - 35", "  34 - 30"}));
    EXPECT_EQ(Labels(f.timeBelow),
              (Texts{"  100", "   95", "   90", "   85", "   80", "   75", "   70", "   65",
                     "   60", "   55", "   50", "   45", "   40", "   35"}));
}

TEST(ReportFigures, NoEventsAndAnEmptySession)
{
    CSessionData record; // n = 0
    record.RunAnalysis(AnalysisCriteria());
    const ReportFigures f = Figures(record);

    EXPECT_EQ(Find(f.eventTable, "Total Events"), (Texts{"0", "0"}));
    EXPECT_EQ(Find(f.eventTable, "Time In Events(min)"), (Texts{"0.0", "0.0"}));
    EXPECT_EQ(Find(f.eventTable, "Avg. Event Dur.(sec)"), (Texts{"----", "----"}));
    EXPECT_EQ(Find(f.eventTable, "Index (1/hr)"), (Texts{"----", "----"}));
    EXPECT_EQ(Find(f.eventTable, "% Artifact"), (Texts{"----", "----"}));
    EXPECT_EQ(Find(f.eventTable, "Adjusted Index (1/hr)"), (Texts{"----", "----"}));
    // Times and counts can be zero without events, but a mean cannot be formed, hence the dashes.
    // The minimum shows 100 when no event has supplied a lower value.
    EXPECT_EQ(Column(f.spo2Data), (Texts{"----", "0.0", "0", "100", "----", "----"}));
    EXPECT_EQ(Column(f.pulseData), (Texts{"----", "----"}));
    // Round brackets select the constructor that repeats a text, here once for each of the
    // fourteen rows.
    EXPECT_EQ(Column(f.eventDistribution), Texts(14, "0"));
    EXPECT_EQ(Column(f.timeBelow), Texts(14, "----"));
}

TEST(ReportFigures, IndicesOfTwelveEventsInAnHour)
{
    struct Case
    {
        const char* why;
        bool zeros;
        Texts index, artifact, adjusted;
    };
    // Twelve events in 3600 seconds give an index of 12.0 per hour. With zeros, 12 * 50 = 600
    // samples are invalid: 600 / 3600 is 16.7%, and twelve events over the remaining 3000 seconds
    // give 14.4 per hour. The plain index stays at 12.0 because it divides by the whole recording.
    const Case cases[] = {
        {"every sample valid", false, {"12.0", "0.0"}, {"0.0", "0.0"}, {"12.0", "0.0"}},
        {"600 SpO2 samples are 0", true, {"12.0", "0.0"}, {"16.7", "0.0"}, {"14.4", "0.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CSessionData record;
        FillRecord(record, TwelveDesaturations(c.zeros), Repeat(70, 3600));
        record.RunAnalysis(AnalysisCriteria());
        // The number of detected events is settled first, so a change in the detection stops here
        // instead of showing up as a series of wrong figures.
        ASSERT_EQ(record.Analysis().m_desatEvents.size(), 12u);
        const ReportFigures f = Figures(record);
        EXPECT_EQ(Find(f.eventTable, "Total Events"), (Texts{"12", "0"}));
        EXPECT_EQ(Find(f.eventTable, "Time In Events(min)"), (Texts{"2.0", "0.0"}));
        // Twelve events of 10 seconds make the 2.0 minutes above. The constant pulse has no
        // events, so its average duration is dashed, while its index is a true 0.0 because there
        // is valid time to divide by.
        EXPECT_EQ(Find(f.eventTable, "Avg. Event Dur.(sec)"), (Texts{"10.0", "----"}));
        EXPECT_EQ(Find(f.eventTable, "Index (1/hr)"), c.index);
        EXPECT_EQ(Find(f.eventTable, "% Artifact"), c.artifact);
        EXPECT_EQ(Find(f.eventTable, "Adjusted Index (1/hr)"), c.adjusted);
    }
}

TEST(ReportFigures, DistributionRowsHoldTheirLowerBound)
{
    AnalysisCriteria criteria;
    criteria.desatDrop = 3;
    CSessionData record;
    // Nadirs 95, 94 and 29: one in each of the first two rows, one in none.
    FillRecord(record,
               Cat({Linear(99, 95, 10),
                    Linear(96, 99, 3),
                    Linear(98, 94, 10),
                    Linear(95, 99, 4),
                    Linear(98, 29, 10),
                    {30}}),
               {});
    record.RunAnalysis(criteria);
    ASSERT_EQ(record.Analysis().m_desatEvents.size(), 3u);
    const ReportFigures f = Figures(record);
    // The nadir of 29 lies under the last row, 34 - 30, so the rows add up to two although three
    // events were found.
    Texts expected(14, "0");
    expected[0] = "1";
    expected[1] = "1";
    EXPECT_EQ(Column(f.eventDistribution), expected);
    EXPECT_EQ(Find(f.spo2Data, "Minimum SpO2(%)"), Texts{"29"});
    // (95 + 94 + 29) / 3 = 72.67. Only the 29 is below the level of 88, so it alone makes up the
    // last two figures.
    EXPECT_EQ(Find(f.spo2Data, "Avg. Low SpO2(%)"), Texts{"72.7"});
    EXPECT_EQ(Find(f.spo2Data, "Events < 88%"), Texts{"1"});
    EXPECT_EQ(Find(f.spo2Data, "Avg. Low SpO2 < 88%"), Texts{"29.0"});
}

TEST(ReportFigures, TimeBelowTheLevelCountsOnlyInsideEvents)
{
    AnalysisCriteria criteria;
    // The six falling samples span five one-second steps, so a minimum of 5 is just met.
    criteria.desatMinDuration = 5;
    CSessionData record;
    record.SetDesatLevel(90);
    // A single event 96, 94, 92, 90, 89, 88 (duration 5), then 85 outside any event.
    FillRecord(record, {96, 94, 92, 90, 89, 88, 89, 85, 85}, {});
    record.RunAnalysis(criteria);
    ASSERT_EQ(record.Analysis().m_desatEvents.size(), 1u);
    // The comparison is strict: 89 and 88 are below 90, the five samples from 94 down are below
    // 95, and the 88 itself is not below 88. The two samples of 85 never count.
    EXPECT_EQ(record.Analysis().DesatTimeBelow(90), 2);
    EXPECT_EQ(record.Analysis().DesatTimeBelow(95), 5);
    EXPECT_EQ(record.Analysis().DesatTimeBelow(88), 0);
    // Two seconds are 0.03 minutes, which one decimal shows as 0.0.
    EXPECT_EQ(Find(Figures(record).spo2Data, "Time(min) < 90%"), Texts{"0.0"});
}

TEST(ReportFigures, MeansAndTimeBelowOverValidSamples)
{
    struct Case
    {
        const char* why;
        Values spo2, pulse;
        std::string basal, avgPulse, lowPulse;
        Texts timeBelow;
        Texts artifact, adjusted;
    };
    // In the last case the basal mean leaves out only the zeros: (98 + 94 + 93 + 120 + 88 + 88) /
    // 6 = 96.8. The shares drop the 120 as well, so of five samples four are below 95 (80.0) and
    // two below 90 (40.0). Artifact counts zeros: 2 of 8 for SpO2, 4 of 8 for pulse. With nothing
    // but zeros no valid time is left, and the adjusted index is dashed.
    const Case cases[] = {
        {"every sample at 100",
         Repeat(100, 60),
         Repeat(60, 60),
         "100.0",
         "60.0",
         "60",
         Texts(14, "0.0"),
         {"0.0", "0.0"},
         {"0.0", "0.0"}},
        {"every sample 0",
         Repeat(0, 60),
         Repeat(0, 60),
         "----",
         "----",
         "----",
         Texts(14, "----"),
         {"100.0", "100.0"},
         {"----", "----"}},
        {"zeros and values above 100 are left out of the shares",
         {0, 98, 94, 93, 120, 0, 88, 88},
         {0, 50, 51, 52, 53, 0, 0, 0},
         "96.8",
         "51.5",
         "50",
         {"100.0", "80.0", "40.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0",
          "0.0", "0.0"},
         {"25.0", "50.0"},
         {"0.0", "0.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CSessionData record;
        FillRecord(record, c.spo2, c.pulse);
        record.RunAnalysis(AnalysisCriteria());
        const ReportFigures f = Figures(record);
        EXPECT_EQ(Find(f.spo2Data, "Basal SpO2(%)"), Texts{c.basal});
        EXPECT_EQ(Column(f.pulseData), (Texts{c.avgPulse, c.lowPulse}));
        EXPECT_EQ(Column(f.timeBelow), c.timeBelow);
        EXPECT_EQ(Find(f.eventTable, "% Artifact"), c.artifact);
        EXPECT_EQ(Find(f.eventTable, "Adjusted Index (1/hr)"), c.adjusted);
    }
}

TEST(ReportFigures, DurationFromTheHeaderLessTheMarkedRanges)
{
    struct Case
    {
        const char* why;
        uint32_t headerCount;
        ArtifactRanges ranges;
        const char* duration;
        const char* analysed;
    };
    // A range is a start and a length, so {10, 20} and {100, 20} take 40 seconds off 14400,
    // leaving 14360 or 03:59:20. Marking 50 seconds of a 30-second recording must stop at zero.
    const Case cases[] = {
        {"an hour", 3600, {}, "01:00:00", "01:00:00"},
        {"marked ranges are taken off", 14400, {{10, 20}, {100, 20}}, "04:00:00", "03:59:20"},
        {"hours are not wrapped at a day", 90061, {}, "25:01:01", "25:01:01"},
        {"never below zero", 30, {{0, 50}}, "00:00:30", "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CSessionData record;
        // No samples are stored: both durations have to come from the header's count and the
        // marked ranges alone.
        record.ReplaceArtifacts(c.ranges);
        const ReportFigures f = Figures(record, c.headerCount);
        EXPECT_EQ(f.duration, c.duration);
        EXPECT_EQ(f.analysed, c.analysed);
    }
}

TEST(ReportFigures, CriteriaSentences)
{
    CSessionData record;
    SessionHeader header;
    // The braces fill the criteria in the order their fields are declared: SpO2 drop and duration,
    // then pulse change and duration. Four different numbers make any swap visible in the
    // sentences.
    const ReportFigures f = ComputeReportFigures(record, header, AnalysisCriteria{5, 12, 7, 9});
    EXPECT_EQ(f.criteriaText[0], "Desaturation Event: drop in SpO2 by at least 5% for a minimum "
                                 "duration of 12 seconds.");
    EXPECT_EQ(f.criteriaText[1],
              "Pulse Event: Change in rate by at least 7 bpm for a minimum duration of 9 seconds.");
}
