/*
 * Settles the export format by position in one extension table, whose order must match
 * ExportFormat and the dialog's filters.
 */
#include "data/export_target.h"

#include <wx/filename.h>

const char* const kExportWildcard = "EDF+ recording (*.edf)|*.edf|Velora CSV (*.csv)|*.csv|"
                                    "PNG picture of the view (*.png)|*.png";

namespace {

const char* const kExtensions[] = {"edf", "csv", "png"};

} // namespace

ExportFormat ExportFormatFor(wxString& path, int filterIndex)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    for (int i = 0; i < 3; ++i) {
        if (extension == kExtensions[i])
            return static_cast<ExportFormat>(i);
    }
    // An unknown extension is kept: with filter 2, night.v1 becomes night.v1.png. An index outside
    // 0 to 2 counts as 0, EDF+.
    const int index = filterIndex >= 0 && filterIndex < 3 ? filterIndex : 0;
    path += wxString(".") + kExtensions[index];
    return static_cast<ExportFormat>(index);
}
