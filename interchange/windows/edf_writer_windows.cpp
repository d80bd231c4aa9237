#include "interchange/edf_export.h"

// EDF+ files are written through the EDF library, which this Windows build does not
// have: the export says so, and CSV export stays.
bool ExportEdf(const CSessionData&, const SessionHeader&, const wxString& path, wxString& message)
{
    message = "Cannot write " + path +
              ": this Windows build of Velora writes no EDF+ files; export as CSV instead.";
    return false;
}
