#pragma once

#include <wx/string.h>

struct SessionHeader;

// The text of "More Info": the patient and the recording of a session header.
wxString MoreInfoText(const SessionHeader& header);
