#include "analysis/analysis_criteria.h"
#include "analysis/artifact_ranges.h"
#include "analysis/criteria_input.h"
#include "cli/commands.h"
#include "cli/stats_output.h"
#include "data/session_data.h"
#include "data/session_file_open.h"
#include "data/session_header.h"
#include "data/session_load.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <wx/file.h>

namespace {

struct StatsOptions
{
    std::string file;
    // Empty: the criterion keeps its initial value.
    std::array<std::string, kCriteriaFieldCount> criteria;
    std::vector<std::string> marks;
    bool json = false;
};

bool ParseCriteria(const std::string& text, CriteriaField field, int32_t& value)
{
    return ParseCriteriaText(wxString::FromUTF8(text), kCriteriaFields[field].maxLength, value);
}

// A whole non-negative decimal number that fits a sample index.
bool ParseIndex(const char* from, const char* to, int32_t& value)
{
    uint64_t parsed = 0;
    auto [end, error] = std::from_chars(from, to, parsed);
    if (error != std::errc() || end != to || from == to ||
        parsed > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

bool ParseMark(const std::string& text, int32_t& first, int32_t& length)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    const char* begin = text.data();
    return ParseIndex(begin, begin + colon, first) &&
           ParseIndex(begin + colon + 1, begin + text.size(), length);
}

CLI::Validator CriteriaValidator(CriteriaField field)
{
    const size_t digits = kCriteriaFields[field].maxLength;
    return CLI::Validator(
        [field, digits](std::string& text) -> std::string {
            int32_t value = 0;
            if (ParseCriteria(text, field, value))
                return std::string();
            return "expected a whole number from 0 to " + std::string(digits, '9') + ", not \"" +
                   text + "\"";
        },
        "");
}

CLI::Validator MarkValidator()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int32_t first = 0;
            int32_t length = 0;
            if (ParseMark(text, first, length))
                return std::string();
            return "expected FIRST:LENGTH, two whole non-negative numbers, not \"" + text + "\"";
        },
        "");
}

void ApplyCriteriaOptions(const StatsOptions& options, CSessionData& record)
{
    std::vector<int32_t> values = CriteriaValues(g_analysisCriteria, record.m_desatLevel);
    for (int field = 0; field < kCriteriaFieldCount; ++field) {
        if (!options.criteria[field].empty())
            ParseCriteria(options.criteria[field], static_cast<CriteriaField>(field),
                          values[field]);
    }
    ApplyCriteriaValues(values, g_analysisCriteria, record.m_desatLevel);
}

int RunStats(const StatsOptions& options)
{
    wxFile file;
    if (!OpenSessionFileForReading(wxString::FromUTF8(options.file), file))
        return 1;

    auto record = std::make_unique<CSessionData>();
    // Criteria first, so that the pass of the load is already the one that counts.
    ApplyCriteriaOptions(options, *record);
    SessionHeader header;
    if (!LoadSessionFile(file, header, *record))
        return 1;
    // In the order given, as a Shift-drag over the graph would mark them.
    for (const std::string& mark : options.marks) {
        int32_t first = 0;
        int32_t length = 0;
        ParseMark(mark, first, length);
        EditSessionArtifacts(*record, first, length, true);
    }

    const std::string out = options.json ? StatsJson(*record, header, g_analysisCriteria)
                                         : StatsText(*record, header, g_analysisCriteria);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

void AddStatsCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<StatsOptions>();
    CLI::App* stats = app.add_subcommand(
        "stats", "Analyse a session file (.velR or .vel) and print the report's figures");
    stats->add_option("FILE", options->file, "Session file")->required()->type_name("");
    const struct
    {
        const char* name;
        CriteriaField field;
        const char* help;
    } criteria[] = {
        {"--desat-drop", DesatDropField, "Least SpO2 drop of a desaturation event (4)"},
        {"--desat-min-duration", DesatDurationField, "Least desaturation duration, s (10)"},
        {"--level", DesatLevelField, "Desaturation criteria level, % (88)"},
        {"--pulse-change", PulseChangeField, "Least pulse-rate change of an event, bpm (6)"},
        {"--pulse-min-duration", PulseDurationField, "Least pulse event duration, s (8)"},
    };
    for (const auto& c : criteria) {
        stats->add_option(c.name, options->criteria[c.field], c.help)
            ->check(CriteriaValidator(c.field))
            ->type_name("N");
    }
    stats->add_option("--mark", options->marks, "Mark samples as artifact (repeatable)")
        ->check(MarkValidator())
        ->type_name("FIRST:LENGTH")
        ->take_all()
        ->allow_extra_args(false); // one range per --mark, so FILE may follow it
    stats->add_flag("--json", options->json, "Print one JSON object");
    stats->callback([options, &status] { status = RunStats(*options); });
}
