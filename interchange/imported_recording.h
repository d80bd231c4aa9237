#pragma once

#include "data/session_data.h"

#include <vector>

#include <wx/string.h>

struct SessionHeader;

// Oximetry is recorded for a night or a few days. Another program's file that claims
// more than a month is not such a recording, and is refused before its samples are
// made: a few header fields could otherwise ask for gigabytes.
constexpr int64_t kLongestImportedRecording = 31 * 24 * 3600; // seconds

// A recording read from another program's file, already brought to one sample a
// second: what every importer hands over, whatever the file was.
struct ImportedRecording
{
    std::vector<Sample> samples;
    // Unknown when the file gives no clock time, which opens as a session file
    // without a start does.
    StartTime startTime;
    // What the user should know of how the file was read, such as the order taken
    // for dates that read either way; empty when there is nothing to say.
    wxString note;
};

// Replaces the slot's session by the recording, as opening a session file does: the
// store grows when the recording is longer than it, the analysis pass runs, and the
// header carries the count and start time with empty patient fields. The pass
// follows `criteria`. False, with the user told, when the analysis cannot have the
// memory it needs.
bool LoadImportedRecording(ImportedRecording recording, SessionHeader& header,
                           CSessionData& record, const AnalysisCriteria& criteria);
