/*
 * Adds a recording just saved to the default library; a failure prints a warning and does not
 * reach the caller.
 */
#include "cli/library_hook.h"
#include "data/session_save.h"
#include "library/library_database.h"
#include "library/library_scan.h"

#include <cstdio>

void AddSavedToLibrary(const SessionSaveResult& result)
{
    if (result.outcome != SaveOutcome::Saved)
        return;
    const std::string path = DefaultLibraryPath();
    CLibraryDatabase db;
    std::string reason;
    // Indexing is tried only once the library is open, and "reason" comes from the step that
    // failed.
    if (!db.Open(path, reason) ||
        !IndexRecording(db, std::string(result.sessionPath.utf8_str()), reason))
        std::fprintf(stderr, "velora-cli: the library %s was not updated: %s\n", path.c_str(),
                     reason.c_str());
}
