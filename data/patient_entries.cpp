/*
 * Turns the patient entries into header fields and checks the numeric ones. The fill does not run
 * the check: text that is no number is stored as 0.
 */
#include "data/patient_entries.h"

#include <limits>

namespace {

// The number a text reads as in decimal, or 0.
int32_t DecimalValue(const wxString& text)
{
    long value = 0;
    // A 64-bit long can parse 3000000000, which an int32_t cannot hold, so the range is tested
    // before the cast.
    if (!text.ToLong(&value, 10) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(value);
}

} // namespace

bool IsValidPositiveEntry(const wxString& text)
{
    if (text.empty())
        return true;
    long value = 0;
    return text.ToLong(&value, 10) && value > 0 && value <= std::numeric_limits<int32_t>::max();
}

void FillPatientHeader(SessionHeader& header, const PatientEntries& entries)
{
    header.Clear();
    header.SetPatientName(entries.name);
    header.height = DecimalValue(entries.height);
    header.weight = DecimalValue(entries.weight);
    header.age = DecimalValue(entries.age);
    wxString sex = entries.sex.Lower();
    // Lowered first, so "Male" also gives 1.
    header.sex = sex == "male" ? 1 : sex == "female" ? 2 : 0;
    header.SetComments(entries.comments);
}
