/*
 * Turns the dialog's texts into criteria values and finds the first text that cannot be used. The
 * texts, the field table and the enum share one index order, so a loop over the fields pairs each
 * text with its length limit and its destination. Checking and converting both go through
 * ParseCriteriaText and therefore accept the same texts.
 */
#include "analysis/criteria_input.h"

namespace {

// The member of `parameters` that a dialog field edits, const or not as they are.
template <class Parameters> auto& FieldOf(Parameters& parameters, CriteriaField field)
{
    // One switch serves both index operators, since a const object yields a const reference. A
    // value without a return of its own, the count included, ends at the pulse duration.
    switch (field) {
    case DesatDropField:
        return parameters.criteria.desatDrop;
    case DesatDurationField:
        return parameters.criteria.desatMinDuration;
    case DesatLevelField:
        return parameters.desatLevel;
    case PulseChangeField:
        return parameters.criteria.pulseChange;
    case PulseDurationField:
    case kCriteriaFieldCount:
        break;
    }
    return parameters.criteria.pulseMinDuration;
}

} // namespace

const std::array<CriteriaFieldInfo, kCriteriaFieldCount> kCriteriaFields = {{
    {"Drop For Event (%)", 2},
    {"Minimum Event Duration (sec)", 3},
    {"Desaturation Criteria Level (%)", 2},
    {"Rate Change For Event", 2},
    {"Minimum Event Duration (sec)", 3},
}};

bool ParseCriteriaText(const wxString& text, size_t maxLength, int32_t& value)
{
    long parsed = 0;
    // With the table's limits of 2 and 3 characters the number is at most 999, so the narrowing
    // below loses nothing. An empty text fails in ToLong, while 0 passes.
    if (text.length() > maxLength || !text.ToLong(&parsed, 10) || parsed < 0)
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

int FirstInvalidCriteria(const std::array<wxString, kCriteriaFieldCount>& texts)
{
    for (int field = 0; field < kCriteriaFieldCount; ++field) {
        int32_t value = 0;
        if (!ParseCriteriaText(texts[field], kCriteriaFields[field].maxLength, value))
            return field;
    }
    return -1;
}

// Needs an index from 0 to 4: the -1 that FirstInvalidCriteria returns would read outside the
// table.
wxString CriteriaInputError(int field)
{
    return "Invalid input for \"" + wxString(kCriteriaFields[field].label) + "\" ! ";
}

std::optional<AnalysisParameters>
ParseCriteriaTexts(const std::array<wxString, kCriteriaFieldCount>& texts)
{
    AnalysisParameters parameters;
    for (int field = 0; field < kCriteriaFieldCount; ++field) {
        const auto which = static_cast<CriteriaField>(field);
        if (!ParseCriteriaText(texts[field], kCriteriaFields[field].maxLength, parameters[which]))
            return std::nullopt;
    }
    return parameters;
}

int32_t& AnalysisParameters::operator[](CriteriaField field)
{
    return FieldOf(*this, field);
}

int32_t AnalysisParameters::operator[](CriteriaField field) const
{
    return FieldOf(*this, field);
}

bool operator==(const AnalysisParameters& a, const AnalysisParameters& b)
{
    for (int field = 0; field < kCriteriaFieldCount; ++field) {
        if (a[static_cast<CriteriaField>(field)] != b[static_cast<CriteriaField>(field)])
            return false;
    }
    return true;
}
