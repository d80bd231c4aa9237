#include "analysis/criteria_input.h"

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

wxString CriteriaInputError(int field)
{
    return "Invalid input for \"" + wxString(kCriteriaFields[field].label) + "\" ! ";
}

std::vector<int32_t> CriteriaValues(const AnalysisCriteria& criteria, int32_t desatLevel)
{
    return {criteria.desatDrop, criteria.desatMinDuration, desatLevel, criteria.pulseChange,
            criteria.pulseMinDuration};
}

void ApplyCriteriaValues(const std::vector<int32_t>& values, AnalysisCriteria& criteria,
                         int32_t& desatLevel)
{
    if (values.size() != kCriteriaFieldCount)
        return;
    criteria.desatDrop = values[DesatDropField];
    criteria.desatMinDuration = values[DesatDurationField];
    desatLevel = values[DesatLevelField];
    criteria.pulseChange = values[PulseChangeField];
    criteria.pulseMinDuration = values[PulseDurationField];
}
