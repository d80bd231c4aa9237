/*
 * Checks the standard figures, each of which carries the label and value of a similar report
 * figure so that the two are not confused. FiguresOf runs a synthetic SpO2 series through the
 * record and its analysis, and Row picks one figure by its label.
 */
#include "data/session_data.h"
#include "data/session_header.h"
#include "plotting/standard_figures.h"
#include "tests/analysis/sample_sequences.h"

#include <gtest/gtest.h>

namespace {

std::vector<StandardFigure> FiguresOf(const Values& spo2, int32_t level = 88)
{
    CSessionData record;
    // The pulse is held at 70, so SpO2 is all that varies between the tests.
    FillRecord(record, spo2, Repeat(70, spo2.size()));
    record.SetDesatLevel(level);
    record.RunAnalysis(AnalysisCriteria());
    SessionHeader header;
    header.sampleCount = record.Count();
    return ComputeStandardFigures(record, header, AnalysisCriteria());
}

const StandardFigure& Row(const std::vector<StandardFigure>& figures, const std::string& label)
{
    for (const StandardFigure& f : figures)
        if (f.label == label)
            return f;
    // The function returns a reference, so the fallback is static and outlives the call. A
    // reference to a found row is valid only as long as the caller's vector.
    static const StandardFigure none{};
    ADD_FAILURE() << "no row " << label;
    return none;
}

} // namespace

TEST(StandardFigures, EachIndexNamesTheReportFigureItMayBeTakenFor)
{
    // A 5-second dip to 82 is no event: the report's minimum says 100, the nadir 82.
    // A 10-second dip to 91 is an event of the report (a fall of 4) and a drop of 4
    // below a baseline of 95.
    const std::vector<StandardFigure> f = FiguresOf(
        Cat({Repeat(95, 300), Repeat(82, 5), Repeat(95, 300), Linear(95, 91, 10), Repeat(95, 60)}),
        90);
    struct Case
    {
        const char* label;
        const char* value;
        const char* lookalike;
        const char* lookalikeValue;
    };
    // The series has 300 + 5 + 300 + 11 + 60 = 676 samples, which is 00:11:16 or 11.3 minutes. The
    // five samples of 82 are 0.08 minutes, shown as 0.1; they are below 90 but outside any event,
    // so the report's own time stays 0.0.
    const Case cases[] = {
        {"Nadir SpO2(%)", "82", "Minimum SpO2(%)", "91"},
        {"CT90(min)", "0.1", "Time(min) < 90%", "0.0"},
        {"4% Drops", "0", "Total Events", "1"},
        {"Valid Time(min)", "11.3", "Analysed:", "00:11:16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const StandardFigure& row = Row(f, c.label);
        EXPECT_EQ(row.value, c.value);
        EXPECT_EQ(row.lookalike, c.lookalike);
        EXPECT_EQ(row.lookalikeValue, c.lookalikeValue);
        EXPECT_NE(row.rule, "");
        EXPECT_NE(row.difference, "");
    }
    EXPECT_EQ(Row(f, "ODI 4%(1/hr)").difference,
              "Index counts every monotone fall of 4 or more points over 10 to 180 s, with no "
              "baseline, per hour of recording.");
}

TEST(StandardFigures, WithoutValidTimeEveryFigureButTheCountsIsDashed)
{
    for (const StandardFigure& f : FiguresOf(Repeat(0, 100))) {
        SCOPED_TRACE(f.label);
        // A count of drops is a real zero even without valid samples.
        const bool count = f.label.find("Drops") != std::string::npos;
        EXPECT_EQ(f.value, f.label == "Valid Time(min)" ? "0.0" : count ? "0" : "----");
    }
}
