#pragma once

#include "analysis/analysis_criteria.h"
#include "analysis/artifact_ranges.h"
#include "analysis/session_analysis.h"
#include "data/start_time.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <wx/filefn.h>
#include <wx/string.h>

class wxFile;

// One reading of the oximeter, one second apart from the next. The byte order is
// also the order in a session file: pulse first.
struct Sample
{
    uint8_t pulse; // beats per minute, 0..255
    uint8_t spo2;  // percent, 0..127
};
static_assert(sizeof(Sample) == 2, "a sample is two bytes on disk");

// A day of recording and a little more: the ring holds this many samples before it
// overwrites the oldest.
constexpr uint32_t kSampleCapacity = 87382;

enum DecodeResult
{
    FrameIgnored = 0,
    SampleStored = 1,
    RecordingEnded = 2,
    HeaderStored = 3,
};

// The session of the view slot: its samples in a ring, the decoder of the device's
// 3-byte frames, the start time the device reported, the artifact ranges the user
// marked, and what the last analysis pass found.
//
// The ring and the decoder's state are the record's own: a download appends through
// DecodeFrame, a file or an import replaces the whole recording through Assign, and
// everything else reads. The analysis results change with RunAnalysis alone; the
// level with SetDesatLevel, and the artifact ranges are replaced whole, the user's
// edits through EditSessionArtifacts.
class CSessionData
{
public:
    CSessionData();
    ~CSessionData();
    CSessionData(const CSessionData&) = delete;
    CSessionData& operator=(const CSessionData&) = delete;

    DecodeResult DecodeFrame(uint8_t b0, uint8_t b1, uint8_t b2);

    // Replaces the recording by `count` samples that `fill` writes into the store,
    // oldest first, and analyses it by `criteria`; the recording began at `start`
    // (unknown when its file gave none). The store grows for a longer recording,
    // only when the memory can be had, and keeps its size otherwise. False, with the
    // record left empty, when the memory cannot be had or `fill` returns false.
    bool Assign(uint32_t count, const std::function<bool(Sample* store)>& fill,
                const StartTime& start, const AnalysisCriteria& criteria);
    // The same for samples at hand.
    bool Assign(const std::vector<Sample>& samples, const StartTime& start,
                const AnalysisCriteria& criteria);

    // Samples appended since the last reset; more than Capacity() once the ring has
    // wrapped.
    uint32_t Count() const { return m_count; }
    uint32_t Capacity() const { return m_capacity; }
    uint32_t StoredCount() const { return m_count < m_capacity ? m_count : m_capacity; }
    // Logical index: 0 is the oldest stored sample. Null outside the stored range.
    const Sample* SampleAt(uint32_t index) const;
    const Sample* NewestSample() const;

    // The last data frame's reading; kept by Reset, so the device view can go on
    // showing it.
    uint8_t LastPulse() const { return m_lastPulse; }
    uint8_t LastSpO2() const { return m_lastSpO2; }
    // A header frame has been stored since the last reset; its hour and minute are
    // as received (0..127) and mean nothing before.
    bool HeaderSeen() const { return m_headerSeen; }
    int32_t StartHour() const { return m_startHour; }
    int32_t StartMinute() const { return m_startMinute; }
    // Seconds since 1970 when the record was constructed.
    int64_t CreatedTime() const { return m_createdTime; }

    // Writes the stored samples, oldest first, at `offset`. False when the file is
    // not open or the record is empty.
    bool WriteSamples(wxFile& file, wxFileOffset offset) const;

    // When the recording began, by the local clock. A recording opened from a file
    // keeps the start its file gave (unknown when it gave none), so that saving it
    // again does not date it by this record's clock.
    StartTime Start() const;
    bool StartsFromFile() const { return m_startFromFile; }

    void Reset();

    // Analysis: event detection over the samples with the artifact ranges blanked,
    // by `criteria`. The results replace those of the last pass.
    void RunAnalysis(const AnalysisCriteria& criteria);
    void ClearAnalysis();
    // What the last analysis pass found; empty before the first and after a reset.
    const SessionAnalysis& Analysis() const { return m_analysis; }

    // The SpO2 level below which the figures count time and events; this session's
    // own, set along with the analysis criteria.
    int32_t DesatLevel() const { return m_desatLevel; }
    void SetDesatLevel(int32_t level) { m_desatLevel = level; }

    // The samples marked as artifact: first sample index -> length. Cleared by a
    // reset; a change of them takes a new analysis pass to count.
    const ArtifactRanges& Artifacts() const { return m_artifactRanges; }
    void ReplaceArtifacts(ArtifactRanges ranges) { m_artifactRanges = std::move(ranges); }

private:
    int32_t m_desatLevel = 88;
    ArtifactRanges m_artifactRanges;
    uint8_t m_lastPulse = 0;
    uint8_t m_lastSpO2 = 0;
    int64_t m_createdTime = 0;
    // Seconds since 1970 when the last header frame was stored. A recording is dated
    // back from here, so that a program left open overnight dates a morning download
    // correctly.
    int64_t m_headerTime = 0;
    // m_capacity samples; logical index i lies at (m_start + i) mod m_capacity.
    std::unique_ptr<Sample[]> m_samples;
    uint32_t m_capacity = kSampleCapacity;
    uint32_t m_count = 0;
    uint32_t m_start = 0; // physical index of the oldest sample
    bool m_headerSeen = false;
    int32_t m_startHour = 0;
    int32_t m_startMinute = 0;
    bool m_startFromFile = false;
    StartTime m_fileStart;
    SessionAnalysis m_analysis;
};

// Marks (`add`) or unmarks [first, first + length) in the session's artifact ranges
// and analyses the session again by `criteria` when they changed. Returns whether
// they changed.
bool EditSessionArtifacts(CSessionData& session, int32_t first, int32_t length, bool add,
                          const AnalysisCriteria& criteria);
