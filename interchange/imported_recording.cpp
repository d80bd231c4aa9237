#include "interchange/imported_recording.h"
#include "data/session_header.h"

#include <algorithm>

void LoadImportedRecording(const ImportedRecording& recording, SessionHeader& header,
                           CSessionData& record, const AnalysisCriteria& criteria)
{
    record.Reset();
    const uint32_t count = static_cast<uint32_t>(recording.samples.size());
    if (count > record.m_capacity) {
        record.m_samples.reset(new Sample[count]());
        record.m_capacity = count;
    }
    std::copy(recording.samples.begin(), recording.samples.end(), record.m_samples.get());
    record.m_start = 0;
    record.m_count = count;
    record.SetFileStartTime(recording.startTime);
    record.RunAnalysis(criteria);

    header.Clear();
    header.sampleCount = count;
    header.SetStartTime(recording.startTime);
}
