#pragma once

#include "analysis/analysis_criteria.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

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

// The five criteria as the user edits them together: the four of every analysis
// pass and the desaturation criteria level, which belongs to one session and which
// only its statistics and report pages read.
struct AnalysisParameters
{
    AnalysisCriteria criteria;
    int32_t desatLevel = 88;

    // A criterion by its place in the dialog.
    int32_t& operator[](CriteriaField field);
    int32_t operator[](CriteriaField field) const;
};

bool operator==(const AnalysisParameters& a, const AnalysisParameters& b);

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

// The five values that valid texts in dialog order give; nothing when one is invalid.
std::optional<AnalysisParameters>
ParseCriteriaTexts(const std::array<wxString, kCriteriaFieldCount>& texts);
