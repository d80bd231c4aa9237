#pragma once

#include <optional>

#include <wx/string.h>

// What "Ok" of the Display Setup dialog makes of its fields: the modal code (the
// span in seconds, or -1 for all data), or the message that keeps the dialog open.
struct DisplayLengthResult
{
    std::optional<int> code;
    wxString message;
};

DisplayLengthResult ParseDisplayLength(const wxString& hourText, const wxString& minuteText,
                                       bool allData);

// The hour and minute fields for a span: whole minutes taken within one day.
void SplitDisplayLength(int spanSeconds, int& hours, int& minutes);
