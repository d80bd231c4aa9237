#pragma once

#include "cli/analysis_options.h"
#include "cli/session_options.h"

#include <string>

#include <CLI/CLI.hpp>
#include <wx/string.h>

class CSessionData;
struct SessionHeader;

// Opens a recording named on the command line (any kind Velora reads) into the
// header and record, a CSV file read as `csv` says. A file that cannot be opened is
// told in the command's words with the system's reason; a refused one in the
// program's own message; what the user should know of how an opened file was read
// (the order taken for its dates) is told too. All go to standard error.
// The analysis pass of the load follows `criteria`.
bool OpenRecordingArgument(const std::string& path, SessionHeader& header, CSessionData& record,
                           const AnalysisCriteria& criteria, const CsvOptions& csv);

// The same with the command's criteria applied before the analysis pass of the load,
// so that it is the pass that counts, and its --mark ranges made after it, in the
// order given. `criteria` receives the criteria the session was analysed by.
bool OpenAnalysedRecording(const std::string& path, const AnalysisOptions& options,
                           SessionHeader& header, CSessionData& record, AnalysisCriteria& criteria);

// Saves the record as a session file and a CSV file, as a download does: in `dataDir`
// when one is named (created when missing), otherwise in the program's data
// directory with its per-user fallback. Prints the two paths written. False when
// nothing could be written (the user has been told).
bool SaveLikeADownload(const CSessionData& record, SessionHeader& header, const wxString& name,
                       const wxString& dataDir);
