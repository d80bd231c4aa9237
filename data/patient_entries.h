#pragma once

#include "data/session_header.h"

#include <cstdint>

#include <wx/string.h>

// The patient data as the user typed it, before it goes into a session header.
struct PatientEntries
{
    wxString name;
    wxString age;
    wxString height;
    wxString weight;
    wxString sex; // "male", "female" or anything else for not given
    wxString comments;
};

// A given age, height or weight must be a whole decimal number greater than 0 that
// the header can hold; an empty entry means "not given" and passes. Leading blanks
// are allowed, trailing ones are not.
bool IsValidPositiveEntry(const wxString& text);

// Clears the header and fills its patient fields: the first 31 characters of the
// name, the numbers (0 when not given or not a number), the sex as 1 male, 2
// female, 0 otherwise, the first 255 characters of the comments. The count and the
// start time are left to the save.
void FillPatientHeader(SessionHeader& header, const PatientEntries& entries);
