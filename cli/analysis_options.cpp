/*
 * Turns the text of the analysis options into numbers, in two passes over the same strings. While
 * the command line is parsed, validators run the parsers only to accept or explain a text, and the
 * options keep it as a string. Later the Apply functions parse it again and ignore the parser's
 * result, relying on the validators having accepted it. A validator and its Apply function must
 * therefore go on sharing one parser.
 */
#include "cli/analysis_options.h"
#include "analysis/analysis_criteria.h"
#include "analysis/artifact_ranges.h"
#include "data/session_data.h"

#include <charconv>
#include <limits>
#include <string>

namespace {

bool ParseCriteria(const std::string& text, CriteriaField field, int32_t& value)
{
    return ParseCriteriaText(wxString::FromUTF8(text), kCriteriaFields[field].maxLength, value);
}

// A whole non-negative decimal number that fits a sample index.
bool ParseIndex(const char* from, const char* to, int32_t& value)
{
    // Parsing into an unsigned 64-bit number rejects a minus sign and lets 2147483648 be seen as
    // too large instead of wrapping. Trailing characters fail through end != to, and value stays
    // untouched on failure.
    uint64_t parsed = 0;
    auto [end, error] = std::from_chars(from, to, parsed);
    if (error != std::errc() || end != to || from == to ||
        parsed > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

// Two whole numbers on either side of a colon, whatever their size.
bool IsDigitsColonDigits(const std::string& text)
{
    const size_t colon = text.find(':');
    const auto digits = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    };
    return colon != std::string::npos && digits(text.substr(0, colon)) &&
           digits(text.substr(colon + 1));
}

CLI::Validator CriteriaValidator(CriteriaField field)
{
    // The limit is a number of digits, so the message builds the largest value from nines: a
    // maxLength of 2 reads "from 0 to 99".
    const size_t digits = kCriteriaFields[field].maxLength;
    return CLI::Validator(
        [field, digits](std::string& text) -> std::string {
            int32_t value = 0;
            if (ParseCriteria(text, field, value))
                return std::string();
            // To CLI11 an empty string means the text is valid, and any other string is the error
            // shown.
            return "expected a whole number from 0 to " + std::string(digits, '9') + ", not \"" +
                   text + "\"";
        },
        "");
}

} // namespace

// Splits at the first colon: "100:50" gives first 100 and length 50, and a second colon fails in
// the LENGTH part. A length of 0 passes here. When only LENGTH is bad, first has already been
// written.
bool ParseSampleRange(const std::string& text, int32_t& first, int32_t& length)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    const char* begin = text.data();
    return ParseIndex(begin, begin + colon, first) &&
           ParseIndex(begin + colon + 1, begin + text.size(), length);
}

CLI::Validator SampleRangeValidator()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int32_t first = 0;
            int32_t length = 0;
            if (ParseSampleRange(text, first, length))
                return std::string();
            if (IsDigitsColonDigits(text))
                return "\"" + text + "\" is too large: FIRST and LENGTH are each at most " +
                       std::to_string(std::numeric_limits<int32_t>::max());
            return "expected FIRST:LENGTH, two whole non-negative numbers, not \"" + text + "\"";
        },
        "");
}

// Stricter than a mark: "100:0" is a valid sample range but no window. The outputs may be set even
// when this returns false.
bool ParseWindow(const std::string& text, int32_t& first, int32_t& length)
{
    return ParseSampleRange(text, first, length) && length >= 1;
}

CLI::Validator WindowValidator()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int32_t first = 0;
            int32_t length = 0;
            if (ParseWindow(text, first, length))
                return std::string();
            return "expected FIRST:LENGTH, whole numbers with LENGTH at least 1, not \"" + text +
                   "\"";
        },
        "");
}

// CLI11 writes into options during parsing, so options must outlive the parse of the command.
void AddAnalysisOptions(CLI::App& command, AnalysisOptions& options)
{
    const struct
    {
        const char* name;
        CriteriaField field;
        // The initial values in parentheses are plain text, to be kept in step with
        // AnalysisCriteria and the record's level by hand.
        const char* help;
    } criteria[] = {
        {"--desat-drop", DesatDropField, "Least SpO2 drop of a desaturation event (4)"},
        {"--desat-min-duration", DesatDurationField, "Least desaturation duration, s (10)"},
        {"--level", DesatLevelField, "Desaturation criteria level, % (88)"},
        {"--pulse-change", PulseChangeField, "Least pulse-rate change of an event, bpm (6)"},
        {"--pulse-min-duration", PulseDurationField, "Least pulse event duration, s (8)"},
    };
    for (const auto& c : criteria) {
        command.add_option(c.name, options.criteria[c.field], c.help)
            ->check(CriteriaValidator(c.field))
            ->type_name("N");
    }
    command.add_option("--mark", options.marks, "Mark samples as artifact (repeatable)")
        ->check(SampleRangeValidator())
        ->type_name("FIRST:LENGTH")
        ->take_all()
        ->allow_extra_args(false); // one range per --mark, so FILE may follow it
    AddCsvOptions(command, options.csv);
}

AnalysisCriteria ApplyCriteriaOptions(const AnalysisOptions& options, CSessionData& record)
{
    // Indexing by field reaches the level as well as the criteria, so one loop serves all of them.
    // The level starts from the record's own value and is thus written back unchanged when --level
    // is absent.
    AnalysisParameters parameters{AnalysisCriteria(), record.DesatLevel()};
    for (int field = 0; field < kCriteriaFieldCount; ++field) {
        const auto which = static_cast<CriteriaField>(field);
        if (!options.criteria[field].empty())
            ParseCriteria(options.criteria[field], which, parameters[which]);
    }
    record.SetDesatLevel(parameters.desatLevel);
    return parameters.criteria;
}

void ApplyMarkOptions(const AnalysisOptions& options, const AnalysisCriteria& criteria,
                      CSessionData& record)
{
    for (const std::string& mark : options.marks) {
        int32_t first = 0;
        int32_t length = 0;
        ParseSampleRange(mark, first, length);
        EditSessionArtifacts(record, first, length, true, criteria);
    }
}
