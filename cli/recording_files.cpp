/*
 * Opens recordings for the commands in layers, and saves them. OpenRecordingForOutputs checks the
 * output names and hands on to OpenAnalysedRecording, which sets the criteria, loads through
 * OpenRecordingArgument and then applies the marks. SaveLikeADownload is the other end: it writes
 * the files, prints their paths and passes the result to the library.
 */
#include "cli/recording_files.h"
#include "interchange/csv_import.h"
#include "cli/library_hook.h"
#include "interchange/recording_open.h"
#include "data/session_file_open.h"
#include "data/session_name.h"
#include "data/session_save.h"

#include <cstdio>

#include <wx/file.h>

bool OpenRecordingArgument(const std::string& path, SessionHeader& header, CSessionData& record,
                           const AnalysisCriteria& criteria, const CsvOptions& csv)
{
    wxFile file;
    wxString note;
    if (!OpenSessionFileForReading(FromArgument(path), file) ||
        !OpenRecordingFile(file, header, record, criteria, CsvReadOptionsOf(csv), note))
        return false;
    // A note comes with a recording that did open, so it is printed and the result is still true.
    if (!note.empty())
        std::fprintf(stderr, "velora-cli: %s: %s --date-order dmy or mdy reads them otherwise.\n",
                     path.c_str(), static_cast<const char*>(note.utf8_str()));
    return true;
}

bool OpenAnalysedRecording(const std::string& path, const AnalysisOptions& options,
                           AnalysedRecording& opened)
{
    CSessionData& record = *opened.record;
    opened.criteria = ApplyCriteriaOptions(options, record);
    if (!OpenRecordingArgument(path, opened.header, record, opened.criteria, options.csv))
        return false;
    // Marks are made on loaded samples, so this must stay after the load and is skipped when the
    // load fails.
    ApplyMarkOptions(options, opened.criteria, record);
    return true;
}

int OpenRecordingForOutputs(const char* command, const std::string& path,
                            const std::vector<NamedOutput>& outputs, const AnalysisOptions& options,
                            AnalysedRecording& opened)
{
    if (!OutputsAreSeparate(command, path, outputs))
        return 2;
    return OpenAnalysedRecording(path, options, opened) ? 0 : 1;
}

bool SaveLikeADownload(const CSessionData& record, SessionHeader& header, const wxString& name,
                       const wxString& dataDir)
{
    // A folder the user named is the one the files go to; only the program's own
    // data directory falls back to the per-user one.
    SessionSaveResult result = dataDir.empty()
                                   ? SaveSessionInDataDirectory(record, header, name)
                                   : SaveSessionFiles(record, header, name, dataDir, wxString());
    PrintSaved(result);
    AddSavedToLibrary(result);
    // The save alone decides the result; the library step returns nothing that could change it.
    return result.outcome != SaveOutcome::Failed;
}
