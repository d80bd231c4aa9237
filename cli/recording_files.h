#pragma once

#include "analysis/analysis_criteria.h"
#include "cli/analysis_options.h"
#include "cli/output_names.h"
#include "cli/session_options.h"
#include "data/session_data.h"
#include "data/session_header.h"

#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <wx/string.h>

// Opens a recording named on the command line (any kind Velora reads) into the
// header and record, a CSV file read as `csv` says. A file that cannot be opened is
// told in the command's words with the system's reason; a refused one in the
// program's own message; what the user should know of how an opened file was read
// (the order taken for its dates) is told too. All go to standard error.
// The analysis pass of the load follows `criteria`.
bool OpenRecordingArgument(const std::string& path, SessionHeader& header, CSessionData& record,
                           const AnalysisCriteria& criteria, const CsvOptions& csv);

// A recording as a command works on it: its header, its samples analysed, and the
// criteria they were analysed by.
struct AnalysedRecording
{
    std::unique_ptr<CSessionData> record = std::make_unique<CSessionData>();
    SessionHeader header;
    AnalysisCriteria criteria;
};

// Opens a recording as OpenRecordingArgument does, with the command's criteria
// applied before the analysis pass of the load, so that it is the pass that counts,
// and its --mark ranges made after it, in the order given.
bool OpenAnalysedRecording(const std::string& path, const AnalysisOptions& options,
                           AnalysedRecording& opened);

// The start of a command that reads one recording and writes `outputs`: outputs
// that would destroy the input or one another are refused first, then the
// recording is opened and analysed. Returns 0 when `opened` holds it, otherwise the
// command's exit status (2 refused, 1 not opened); the user has been told why.
int OpenRecordingForOutputs(const char* command, const std::string& path,
                            const std::vector<NamedOutput>& outputs, const AnalysisOptions& options,
                            AnalysedRecording& opened);

// Saves the record as a session file and a CSV file, as a download does: in `dataDir`
// when one is named (created when missing), otherwise in the program's data
// directory with its per-user fallback. Prints the two paths written. False when
// nothing could be written (the user has been told).
bool SaveLikeADownload(const CSessionData& record, SessionHeader& header, const wxString& name,
                       const wxString& dataDir);
