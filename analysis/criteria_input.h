#pragma once

#include "analysis/analysis_criteria.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <wx/string.h>

// The five criteria in the order the Analysis Parameters dialog lists them. The
// level belongs to a session; the other four are process-wide.
enum CriteriaField
{
    DesatDropField = 0,
    DesatDurationField,
    DesatLevelField,
    PulseChangeField,
    PulseDurationField,
    kCriteriaFieldCount
};

struct CriteriaFieldInfo
{
    const char* label; // the dialog's label beside the field
    size_t maxLength;  // characters the field holds
};

extern const std::array<CriteriaFieldInfo, kCriteriaFieldCount> kCriteriaFields;

// A criterion is valid when its whole text is a base-10 integer, not negative, that
// fits the field. Leaves `value` alone otherwise.
bool ParseCriteriaText(const wxString& text, size_t maxLength, int32_t& value);

// Index of the first invalid text in dialog order, or -1 when all are valid.
int FirstInvalidCriteria(const std::array<wxString, kCriteriaFieldCount>& texts);

// "Invalid input for "<label>" ! ", the message that names an invalid field.
wxString CriteriaInputError(int field);

// The five values in dialog order, and back.
std::vector<int32_t> CriteriaValues(const AnalysisCriteria& criteria, int32_t desatLevel);
void ApplyCriteriaValues(const std::vector<int32_t>& values, AnalysisCriteria& criteria,
                         int32_t& desatLevel);
