#pragma once

#include <wx/string.h>

// What the program's export writes: the session as EDF+, as Velora's CSV, or the
// view's current picture. The order is that of the filters of kExportWildcard.
enum class ExportFormat
{
    Edf = 0,
    Csv = 1,
    Png = 2,
};

// The filters of the export file dialog.
extern const char* const kExportWildcard;

// The format of an export to `path` chosen with the dialog's filter `filterIndex`:
// the one the path's extension names (".edf", ".csv" or ".png", in any case), so
// that typing "night.png" writes a picture; otherwise the filter's, and the path
// gets that format's extension.
ExportFormat ExportFormatFor(wxString& path, int filterIndex);
