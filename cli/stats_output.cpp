/*
 * Gives the figures of an analysed session as report text, as one JSON object or as a flat row of
 * named cells. StatsText and StatsObject each compute the report figures for themselves, while
 * StatsJson and StatsCells both start from StatsObject. JsonCells chooses how to flatten a value
 * by its type and its key, so a key renamed or a list reshaped in StatsObject must be matched
 * there. None of these functions changes the session or the header.
 */
#include "cli/stats_output.h"
#include "data/patient_sex.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "library/recording_summary.h"
#include "plotting/report_figures.h"
#include "plotting/standard_figures.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Values sit right-aligned in cells of five characters, as the report pads them.
std::string Cell(const std::string& text, size_t width = 5)
{
    // Text that fills the width is returned whole, never cut; the test also keeps the unsigned
    // subtraction from wrapping. "97" becomes three blanks and "97".
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The counterpart of Cell for labels: the padding goes on the right. A label longer than the width
// stays whole and pushes its row's values to the right.
std::string Left(const std::string& text, size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Each value takes two blanks and a cell of five. With a label width of 8 the first value ends at
// column 15 and the second at column 22.
void Table(std::ostringstream& out, const std::vector<FigureRow>& rows, size_t labelWidth)
{
    for (const FigureRow& row : rows) {
        std::string line = Left(row.label, labelWidth);
        for (const std::string& value : row.values)
            line += "  " + Cell(value);
        out << line << '\n';
    }
}

// Each row becomes one array with the label first and the values after it, still as strings.
// JsonCells relies on that position of the label.
nlohmann::ordered_json Rows(const std::vector<FigureRow>& rows)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const FigureRow& row : rows) {
        nlohmann::ordered_json line = nlohmann::ordered_json::array({row.label});
        for (const std::string& value : row.values)
            line.push_back(value);
        out.push_back(line);
    }
    return out;
}

// Each event becomes start, start value, end value and duration. The map is ordered by its key, so
// the events come out by ascending start.
nlohmann::ordered_json Events(const std::map<int32_t, EventRecord>& events)
{
    // Made as an array from the outset, so that a session without events gives [] and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& [start, e] : events)
        out.push_back({start, e.startValue, e.endValue, e.duration});
    return out;
}

} // namespace

std::string StatsText(const CSessionData& session, const SessionHeader& header,
                      const AnalysisCriteria& criteria)
{
    const ReportFigures f = ComputeReportFigures(session, header, criteria);
    const std::string start = Utf8(header.StartTimeText());
    std::ostringstream out;

    out << "Patient Information\n";
    out << "Name: " << Utf8(header.PatientNameText()) << '\n';
    out << "Age: " << header.age << "  Sex: " << SexText(header.sex)
        << "  Height / cm : " << header.height << "  Weight / kg : " << header.weight << '\n';
    // The first eight characters are taken as the date and the rest as the time: "03/14/24
    // 22:15:10" prints "03/14/24", then " 22:15:10" with its own blank, which is why "Time:" has
    // none after it. A text of eight characters or fewer leaves the time empty.
    out << "Recording Date(mm/dd/yy): " << start.substr(0, 8)
        << "  Time:" << (start.size() > 8 ? start.substr(8) : std::string()) << '\n';
    out << "Duration: " << f.duration << "  Analysed: " << f.analysed << '\n';
    out << "Comments: " << Utf8(header.CommentsText()) << "\n\n";

    // Shared by the column headings, the first three tables and the standard indices, so that
    // their values stand under one another.
    constexpr size_t kLabelWidth = 22;
    out << Left(kEventDataHeading, kLabelWidth) << "  " << Cell(kSpO2ColumnHeading) << "  "
        << Cell(kPulseColumnHeading) << '\n';
    Table(out, f.eventTable, kLabelWidth);
    out << kSpO2DataHeading << '\n';
    Table(out, f.spo2Data, kLabelWidth);
    out << kPulseDataHeading << '\n';
    Table(out, f.pulseData, kLabelWidth);

    out << '\n' << kSpO2LevelHeading << "  " << kEventsHeading << '\n';
    Table(out, f.eventDistribution, 11);
    out << '\n' << kBelowHeading << "  " << kTimeHeading << '\n';
    Table(out, f.timeBelow, 8);

    out << '\n' << kCriteriaHeading << '\n';
    for (const std::string& sentence : f.criteriaText)
        out << sentence << '\n';

    out << '\n' << kStandardIndicesHeading << '\n';
    for (const StandardFigure& figure : ComputeStandardFigures(session, header, criteria))
        out << Left(figure.label, kLabelWidth) << "  " << Cell(figure.value) << "  " << figure.rule
            << '\n';
    out << kBaselineRule << '\n';
    return out.str();
}

namespace {

// Figures that cannot be given are null; counts are integers.
template <typename T> nlohmann::ordered_json Optional(const std::optional<T>& value)
{
    // The test is for presence, not for the value: a figure of 0 stays 0, and only an absent one
    // becomes null.
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

} // namespace

// Sex is given as the stored number here, whereas StatsText prints it through SexText.
nlohmann::ordered_json PatientJson(const std::string& name, int32_t age, int32_t sex,
                                   int32_t height, int32_t weight, const std::string& comments)
{
    return {{"name", name},     {"age", age},       {"sex", sex},
            {"height", height}, {"weight", weight}, {"comments", comments}};
}

// The valid seconds and the event counts are plain values and never null, even where the indices
// beside them are.
nlohmann::ordered_json StandardJson(const StandardFigures& s)
{
    return {{"valid_seconds", s.validSeconds},
            {"mean_spo2", Optional(s.meanSpO2)},
            {"nadir", Optional(s.nadir)},
            {"t90_percent", Optional(s.t90Percent)},
            {"ct90_minutes", Optional(s.ct90Minutes)},
            {"odi3", Optional(s.odi3)},
            {"odi4", Optional(s.odi4)},
            {"odi3_events", s.odi3Events},
            {"odi4_events", s.odi4Events},
            {"desaturation_area", Optional(s.desaturationArea)}};
}

namespace {

// The object keeps its keys in the order they are assigned, and StatsCells takes its columns from
// that order. Moving an assignment therefore moves a column of the table as well.
nlohmann::ordered_json StatsObject(const CSessionData& session, const SessionHeader& header,
                                   const AnalysisCriteria& criteria)
{
    const ReportFigures f = ComputeReportFigures(session, header, criteria);
    nlohmann::ordered_json ranges = nlohmann::ordered_json::array();
    for (const auto& [first, length] : session.Artifacts())
        ranges.push_back({first, length});

    nlohmann::ordered_json j;
    j["samples"] = session.Count();
    j["start_time"] = Utf8(header.StartTimeText());
    j["patient"] = PatientJson(Utf8(header.PatientNameText()), header.age, header.sex,
                               header.height, header.weight, Utf8(header.CommentsText()));
    // The desaturation level is read from the session, not from the criteria like the other four
    // values.
    j["criteria"] = {{"desat_drop", criteria.desatDrop},
                     {"desat_min_duration", criteria.desatMinDuration},
                     {"desat_level", session.DesatLevel()},
                     {"pulse_change", criteria.pulseChange},
                     {"pulse_min_duration", criteria.pulseMinDuration}};
    j["artifact_ranges"] = ranges;
    j["desaturation_events"] = Events(session.Analysis().m_desatEvents);
    j["pulse_events"] = Events(session.Analysis().m_pulseEvents);
    j["event_table"] = Rows(f.eventTable);
    j["spo2_data"] = Rows(f.spo2Data);
    j["pulse_data"] = Rows(f.pulseData);
    j["event_distribution"] = Rows(f.eventDistribution);
    j["time_below"] = Rows(f.timeBelow);
    j["duration"] = f.duration;
    j["analysed"] = f.analysed;
    j["criteria_text"] = f.criteriaText;
    j["standard"] =
        StandardJson(StandardFiguresOf(ComputeStandardIndices(session.Analysis().m_spo2Series)));
    return j;
}

std::string Trimmed(const std::string& text)
{
    const size_t from = text.find_first_not_of(' ');
    const size_t to = text.find_last_not_of(' ');
    // Text that is empty or all blanks has no first character to start from and gives an empty
    // string. Otherwise both ends count: in "  SpO2 " from is 2 and to is 5, so four characters
    // are kept.
    return from == std::string::npos ? std::string() : text.substr(from, to - from + 1);
}

// A figure that cannot be given leaves its cell empty.
std::string CellText(const nlohmann::ordered_json& value)
{
    if (value.is_null())
        return std::string();
    // A string is taken as it is, because dump would put JSON quotes around it; a number such as
    // 14 becomes "14".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// A list of number tuples in one cell: "600:97:90:14 1600:97:85:24".
std::string TuplesText(const nlohmann::ordered_json& list)
{
    // An empty list leaves the text, and so the cell, empty.
    std::string text;
    for (const auto& tuple : list) {
        if (!text.empty())
            text += ' ';
        std::string item;
        for (const auto& number : tuple)
            item += (item.empty() ? "" : ":") + CellText(number);
        text += item;
    }
    return text;
}

} // namespace

std::string StatsJson(const CSessionData& session, const SessionHeader& header,
                      const AnalysisCriteria& criteria)
{
    // An indent of -1 puts the whole object on one line. With the replace handler, bytes that are
    // not valid UTF-8 become the replacement character; the default handler would throw.
    return StatsObject(session, header, criteria)
               .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
           "\n";
}

std::vector<StatsCell> StatsCells(const CSessionData& session, const SessionHeader& header,
                                  const AnalysisCriteria& criteria)
{
    // The JSON object, flattened in its own order, so the two always carry the same
    // figures.
    return JsonCells(StatsObject(session, header, criteria));
}

std::vector<StatsCell> JsonCells(const nlohmann::ordered_json& j)
{
    // Nested objects give "patient.name", the report's tables one column per figure
    // ("event_table.Total Events.SpO2"), lists one cell each.
    const char* const twoColumns[] = {kSpO2ColumnHeading, kPulseColumnHeading};
    // Names given by position, so they must follow the order of the sentences in criteria_text.
    const char* const criteriaSentences[] = {"desaturation", "pulse"};
    std::vector<StatsCell> cells;
    for (const auto& [key, value] : j.items()) {
        if (value.is_object()) {
            for (const auto& [name, item] : value.items())
                cells.push_back({key + "." + name, CellText(item)});
        } else if (key == "criteria_text") {
            // Stops at two, the number of names there are, or earlier when there are fewer
            // sentences.
            for (size_t i = 0; i < value.size() && i < 2; ++i)
                cells.push_back({key + "." + criteriaSentences[i], CellText(value[i])});
        } else if (value.is_array() &&
                   (key == "artifact_ranges" || key.find("_events") != std::string::npos)) {
            // "_events" with its underscore picks desaturation_events and pulse_events;
            // event_table and event_distribution do not contain it and go on to the table branch.
            cells.push_back({key, TuplesText(value)});
        } else if (value.is_array()) {
            for (const auto& row : value) {
                const std::string label = key + "." + Trimmed(row[0].get<std::string>());
                // The label does not count as a figure. A row with one figure is named by its
                // label alone; with two, ["Total Events", "12", "5"] gives 12 under the SpO2
                // heading and 5 under the pulse heading. A row must not hold more than two
                // figures, since k - 1 indexes the two headings.
                const size_t figures = row.size() - 1;
                for (size_t k = 1; k < row.size(); ++k)
                    cells.push_back(
                        {figures == 1 ? label : label + "." + twoColumns[k - 1], CellText(row[k])});
            }
        } else {
            // Single values, such as samples or duration, keep their key as the cell's name.
            cells.push_back({key, CellText(value)});
        }
    }
    return cells;
}

