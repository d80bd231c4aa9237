/*
 * Turns a session's statistics into the finished texts of a report page. ComputeReportFigures has
 * one helper build each table from the session's analysis, then adds the durations and the
 * criteria sentences. The helpers share a few formatters, which also decide when a figure is
 * replaced by kNoFigure. The analysis must have run before, as the statistics are read here and
 * not started.
 */
#include "plotting/report_figures.h"
#include "data/session_data.h"
#include "data/session_header.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Text beyond 255 characters is cut off by vsnprintf, so a longer sentence needs a larger buffer.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string Count(int value)
{
    return Format("%d", value);
}

// One decimal already fills the width of 3, so no padding appears: 0.5 prints as "0.5".
std::string Measure(double value)
{
    return Format("%3.1f", value);
}

// "----" for a ratio whose denominator is 0.
std::string Ratio(double numerator, double denominator)
{
    return denominator == 0 ? kNoFigure : Measure(numerator / denominator);
}

// Means that come out at 1 or below mean there was nothing to average.
std::string MeanAbove1(double value)
{
    return value <= 1 ? kNoFigure : Measure(value);
}

// Hours grow past 23 instead of starting a new day: 90061 seconds are "25:01:01".
std::string ClockText(int64_t seconds)
{
    return Format("%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60));
}

std::vector<FigureRow> EventTable(const CSessionData& session)
{
    const SessionAnalysis& s = session.Analysis();
    // A double, so that the quotients below keep their fractions. The hourly indexes count each
    // sample as one second: 12 events in 7200 samples give 6.0.
    const double n = session.Count();
    const int desats = static_cast<int>(s.m_desatEvents.size());
    const int pulses = static_cast<int>(s.m_pulseEvents.size());
    const int desatTime = s.TotalDesatEventDuration();
    const int pulseTime = s.TotalPulseEventDuration();
    // Readings of 0 count as artifact. The adjusted index leaves them out of the time: with 1200
    // zeros among 7200 samples, 12 events give 12 * 3600 / 6000 = 7.2. When all readings are 0 the
    // denominator is 0 and Ratio prints "----".
    const int spo2Zeros = s.m_spo2Histogram[0];
    const int pulseZeros = s.m_pulseHistogram[0];
    return {
        {"Total Events", {Count(desats), Count(pulses)}},
        {"Time In Events(min)", {Measure(desatTime / 60.0), Measure(pulseTime / 60.0)}},
        {"Avg. Event Dur.(sec)", {Ratio(desatTime, desats), Ratio(pulseTime, pulses)}},
        {"Index (1/hr)", {Ratio(desats * 3600.0, n), Ratio(pulses * 3600.0, n)}},
        {"% Artifact", {Ratio(spo2Zeros * 100.0, n), Ratio(pulseZeros * 100.0, n)}},
        {"Adjusted Index (1/hr)",
         {Ratio(desats * 3600.0, n - spo2Zeros), Ratio(pulses * 3600.0, n - pulseZeros)}},
    };
}

// `level` goes into both the labels and the queries, so a row's text and its figure stay in step.
std::vector<FigureRow> SpO2Data(const SessionAnalysis& s, int level)
{
    return {
        {"Basal SpO2(%)", {MeanAbove1(s.MeanSpO2())}},
        {Format("Time(min) < %d%%", level), {Measure(s.DesatTimeBelow(level) / 60.0)}},
        {Format("Events < %d%%", level), {Count(s.CountDesatEventsBelow(level))}},
        {"Minimum SpO2(%)", {Count(s.MinDesatLow())}},
        {"Avg. Low SpO2(%)", {MeanAbove1(s.AvgDesatLowBelow(100))}},
        {Format("Avg. Low SpO2 < %d%%", level), {MeanAbove1(s.AvgDesatLowBelow(level))}},
    };
}

std::vector<FigureRow> PulseData(const SessionAnalysis& s)
{
    // A lowest rate below 1 is no reading, so it prints as "----" rather than as a number.
    const int lowest = s.LowestPulse();
    return {
        {"Avg Pulse Rate(bpm)", {MeanAbove1(s.MeanPulse())}},
        {"Low Pulse Rate(bpm)", {lowest < 1 ? kNoFigure : Count(lowest)}},
    };
}

// Events by their lowest SpO2, five points a row; a nadir below 30 is in no row.
std::vector<FigureRow> EventDistribution(const SessionAnalysis& s)
{
    std::vector<FigureRow> rows;
    for (int k = 95; k >= 30; k -= 5) {
        // Subtracting two cumulative counts leaves the events of one row: for k = 95, those below
        // 100 less those below 95, which are the lows 95 to 99. A low of 100 is in no row either.
        int events = s.CountDesatEventsBelow(k + 5) - s.CountDesatEventsBelow(k);
        rows.push_back({Format("  %2d - %2d", k + 4, k), {Count(events)}});
    }
    return rows;
}

// Share of the valid samples up to 100% that lie below each level.
std::vector<FigureRow> TimeBelow(const SessionAnalysis& s)
{
    // Below 101 includes the readings of exactly 100, so the row for 100 can show less than 100.0.
    // CumulativeSpO2Curve divides by the count below 100 instead, and its shares can therefore be
    // higher.
    const int valid = s.CountSpO2Below(101);
    std::vector<FigureRow> rows;
    for (int v = 100; v >= 35; v -= 5)
        rows.push_back({Format("  %3d", v), {Ratio(s.CountSpO2Below(v) * 100.0, valid)}});
    return rows;
}

} // namespace

ReportFigures ComputeReportFigures(const CSessionData& session, const SessionHeader& header,
                                   const AnalysisCriteria& criteria)
{
    ReportFigures f;
    const SessionAnalysis& analysis = session.Analysis();
    f.eventTable = EventTable(session);
    f.spo2Data = SpO2Data(analysis, session.DesatLevel());
    f.pulseData = PulseData(analysis);
    f.eventDistribution = EventDistribution(analysis);
    f.timeBelow = TimeBelow(analysis);

    // Sums the lengths of the artifact ranges, in samples taken as seconds. With 7200 recorded and
    // 300 marked, `analysed` is "01:55:00"; if more is marked than recorded, it stays at
    // "00:00:00".
    int64_t marked = 0;
    for (const auto& range : session.Artifacts())
        marked += range.second;
    const int64_t recorded = header.sampleCount;
    f.duration = ClockText(recorded);
    f.analysed = ClockText(recorded > marked ? recorded - marked : 0);

    // These sentences quote the `criteria` argument, while the tables come from the session's last
    // analysis. They describe the same events only when that analysis ran with the same criteria.
    f.criteriaText = {
        Format("Desaturation Event: drop in SpO2 by at least %d%% for a minimum duration of %d "
               "seconds.",
               criteria.desatDrop, criteria.desatMinDuration),
        Format("Pulse Event: Change in rate by at least %d bpm for a minimum duration of %d "
               "seconds.",
               criteria.pulseChange, criteria.pulseMinDuration),
    };
    return f;
}
