/*
 * Builds a table of ten rows that sets each standard index beside the report figure it could be
 * mistaken for. The indices come straight from the SpO2 series of the analysis pass, while the
 * report figures are first formatted by ComputeReportFigures and then looked up by their row
 * label. The labels used here are therefore search keys as well as text on screen. Two rows, the
 * 3% drops and the desaturation area, have no such counterpart and leave their last three fields
 * empty.
 */
#include "plotting/standard_figures.h"
#include "data/session_data.h"
#include "plotting/report_figures.h"

#include <cstdio>

namespace {

// Rounds to one decimal. A missing value gives kNoFigure, so a true zero still prints as "0.0" and
// cannot be taken for a figure that is absent.
std::string Measure(const std::optional<double>& value)
{
    if (!value)
        return kNoFigure;
    char text[64];
    std::snprintf(text, sizeof text, "%3.1f", *value);
    return text;
}

std::string Count(size_t value)
{
    return std::to_string(value);
}

// The figure printed in the row `label` of the report's `rows`.
std::string Printed(const std::vector<FigureRow>& rows, const std::string& label)
{
    // The label has to match whole, and only the first value of the row is used. A label that
    // matches no row ends in kNoFigure without an error, so renaming a row in the report tables
    // must be followed here.
    for (const FigureRow& row : rows)
        if (row.label == label && !row.values.empty())
            return row.values[0];
    return kNoFigure;
}

} // namespace

std::vector<StandardFigure> ComputeStandardFigures(const CSessionData& session,
                                                   const SessionHeader& header,
                                                   const AnalysisCriteria& criteria)
{
    const StandardIndices s = ComputeStandardIndices(session.Analysis().m_spo2Series);
    const ReportFigures f = ComputeReportFigures(session, header, criteria);
    const std::string level = std::to_string(session.DesatLevel());
    // Serves as shown label, search key and start of the explanation; with a level of 88 it reads
    // "Time(min) < 88%".
    const std::string timeBelowLevel = "Time(min) < " + level + "%";
    const std::string indexDifference =
        "Index counts every monotone fall of " + std::to_string(criteria.desatDrop) +
        " or more points over " + std::to_string(criteria.desatMinDuration) +
        " to 180 s, with no baseline, per hour of recording.";
    // The valid time is a count, like the drops: 0 is a figure of its own.
    const std::optional<double> validMinutes = s.validSeconds / 60.0;
    // The key "   90" keeps its leading spaces because Printed compares labels exactly.
    return {
        {"Valid Time(min)", Measure(validMinutes),
         "Seconds with SpO2 from 50 to 100% outside artifact ranges; every index is taken over "
         "them.",
         "Analysed:", f.analysed, "Analysed leaves out the artifact ranges only."},
        {"Mean SpO2(%)", Measure(s.meanSpO2), "Mean SpO2 of the valid seconds.", "Basal SpO2(%)",
         Printed(f.spo2Data, "Basal SpO2(%)"),
         "Basal SpO2 also averages the values below 50 and above 100."},
        {"Nadir SpO2(%)", s.nadir ? std::to_string(*s.nadir) : kNoFigure,
         "Lowest SpO2 of the valid seconds.", "Minimum SpO2(%)",
         Printed(f.spo2Data, "Minimum SpO2(%)"),
         "Minimum SpO2 is the lowest low of an event, and 100 when there is no event."},
        {"T90(%)", Measure(s.t90Percent),
         "Valid seconds with SpO2 below 90%, in % of the valid time.", "Time(%) below 90",
         Printed(f.timeBelow, "   90"),
         "The time-below table takes the values from 1 to 49 as valid too."},
        {"CT90(min)", Measure(s.ct90Minutes), "Valid seconds with SpO2 below 90%, in minutes.",
         timeBelowLevel, Printed(f.spo2Data, timeBelowLevel),
         timeBelowLevel + " counts only the seconds inside events."},
        {"ODI 3%(1/hr)", Measure(s.odi3), "3% drops per hour of valid time.",
         "Adjusted Index (1/hr)", Printed(f.eventTable, "Adjusted Index (1/hr)"),
         "Adjusted Index counts the falls of Index per hour of non-zero SpO2."},
        {"ODI 4%(1/hr)", Measure(s.odi4), "4% drops per hour of valid time.", "Index (1/hr)",
         Printed(f.eventTable, "Index (1/hr)"), indexDifference},
        {"3% Drops", Count(s.drops3.size()),
         "Falls of 3 or more points below the baseline that last 10 s or more.", "", "", ""},
        {"4% Drops", Count(s.drops4.size()),
         "Falls of 4 or more points below the baseline that last 10 s or more.", "Total Events",
         Printed(f.eventTable, "Total Events"),
         "Total Events counts the falls of Index over the whole recording."},
        {"Desat. Area(%min/hr)", Measure(s.desaturationArea),
         "Baseline minus SpO2 over every second of each 3% drop, per hour of valid time.", "", "",
         ""},
    };
}
