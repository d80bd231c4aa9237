#pragma once

#include <wx/string.h>

// The system's own words for an error number of GetLastError, without the closing
// full stop and line end, as strerror gives them on Linux.
wxString SystemErrorText(unsigned long error);
