/*
 * Moves the samples into the record first and rewrites the header only once that succeeds, so a
 * failure leaves the header untouched.
 */
#include "interchange/imported_recording.h"
#include "data/session_header.h"
#include "data/session_load.h"

bool LoadImportedRecording(ImportedRecording recording, SessionHeader& header,
                           CSessionData& record, const AnalysisCriteria& criteria)
{
    // Taken before the move, after which the vector's size can't be relied on.
    const uint32_t count = static_cast<uint32_t>(recording.samples.size());
    if (!record.Assign(std::move(recording.samples), recording.startTime, criteria)) {
        TellNoMemoryFor(count);
        return false;
    }
    header.Clear();
    header.sampleCount = count;
    header.SetStart(recording.startTime);
    return true;
}
