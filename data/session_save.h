#pragma once

#include "data/session_data.h"
#include "data/session_header.h"

#include <vector>

#include <wx/string.h>

class wxFile;

enum class SaveOutcome
{
    NothingToSave, // empty record or empty name: a download the user chose not to keep
    Saved,         // both files are complete on disk
    Failed,        // the user has been told; the samples are only in memory
};

struct SessionSaveResult
{
    SaveOutcome outcome = SaveOutcome::NothingToSave;
    wxString sessionPath; // the ".velR" written, when saved
    wxString csvPath;     // the ".csv" beside it, under the same base name
};

// Fills what a save adds to the patient's header: the stored count and the start
// time text (at most 31 characters).
void StampSessionHeader(SessionHeader& header, const CSessionData& record);

// Writes a session file into an open, empty file: the header's 344 bytes, then the
// stored samples oldest first. False when a write fails (the file's GetLastError
// says why).
bool WriteSessionFile(wxFile& file, const CSessionData& record, const SessionHeader& header);

// The base names the recordings of one download were saved under, whatever folder
// each went to.
using DownloadNames = std::vector<wxString>;

// Saves the record as name.velR and name.csv in the first of `folders` (created
// when missing) that takes both, with the "_new_at_" suffix when the name is taken
// there or is one of `alsoTaken`. Both files are written or neither. When a folder fails, the user
// is told in one message which paths failed and why, and where the session went instead, or
// `whenNotSaved` when no folder took it. Empty and repeated folders are skipped.
SessionSaveResult SaveSessionFiles(const CSessionData& record, SessionHeader& header,
                                   const wxString& name, const std::vector<wxString>& folders,
                                   const wxString& whenNotSaved,
                                   const DownloadNames& alsoTaken = {});

// Saves the record as name.velR and name.csv in `dataDir` (created when missing),
// with the "_new_at_" suffix when the name is taken there. When the files cannot be
// written there, the user is told which path failed and why, and the save is
// tried again in `fallbackDir` (unless it is empty or the same). The header gets
// its count and start time. The caller may empty the record only when the outcome
// is not Failed.
SessionSaveResult SaveSessionFiles(const CSessionData& record, SessionHeader& header,
                                   const wxString& name, const wxString& dataDir,
                                   const wxString& fallbackDir);

// The same in the program's data directory, falling back to the per-user one. The
// directory is looked for only when there is something to save.
SessionSaveResult SaveSessionInDataDirectory(const CSessionData& record, SessionHeader& header,
                                             const wxString& name);

// A downloaded recording, which exists nowhere else: in `dataDir`, or when that is
// empty the program's data directory and then the per-user one; as a last resort in
// the system's temporary folder. The user is told when it is lost. Each recording
// of the download gets a base name of its own, in whichever folder it lands: the
// names in `download` are taken, and the one saved under is added to them.
SessionSaveResult SaveDownloadedRecording(const CSessionData& record, SessionHeader& header,
                                          const wxString& name, const wxString& dataDir,
                                          DownloadNames& download);
