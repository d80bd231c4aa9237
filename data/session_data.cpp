#include "data/session_data.h"
#include "data/available_memory.h"
#include "data/start_time.h"
#include "data/wall_clock.h"

#include <algorithm>
#include <ctime>
#include <new>
#include <vector>

#include <wx/file.h>

namespace {

// A loaded sample takes its two bytes and a 32-bit value in each analysis series.
constexpr uint64_t kBytesPerLoadedSample = sizeof(Sample) + 2 * sizeof(int32_t);

} // namespace

CSessionData::CSessionData()
    : m_createdTime(WallClockNow()), m_samples(new Sample[kSampleCapacity]())
{
}

CSessionData::~CSessionData() = default;

DecodeResult CSessionData::DecodeFrame(uint8_t b0, uint8_t b1, uint8_t b2)
{
    if ((b0 != 0xF0 && b0 != 0xF1 && b0 != 0xF2) || (b1 & 0x80) == 0)
        return FrameIgnored;
    if (b2 & 0x80)
        return FrameIgnored;

    if (b0 == 0xF2) {
        // A header after data closes the recording; it is not stored, so the next
        // recording must bring a header of its own.
        if (m_count != 0)
            return RecordingEnded;
        m_headerSeen = true;
        m_headerTime = WallClockNow();
        m_startHour = b1 & 0x7F;
        m_startMinute = b2;
        return HeaderStored;
    }

    if (!m_headerSeen)
        return FrameIgnored;

    Sample s;
    s.pulse = static_cast<uint8_t>(((b0 & 1) << 7) | (b1 & 0x7F));
    s.spo2 = b2 & 0x7F;
    if (m_count < m_capacity) {
        m_samples[m_count] = s;
    } else {
        m_samples[m_start] = s;
        m_start = (m_start + 1) % m_capacity;
    }
    ++m_count;
    m_lastPulse = s.pulse;
    m_lastSpO2 = s.spo2;
    return SampleStored;
}

const Sample* CSessionData::SampleAt(uint32_t index) const
{
    if (index >= m_capacity || index >= m_count)
        return nullptr;
    return &m_samples[(m_start + index) % m_capacity];
}

const Sample* CSessionData::NewestSample() const
{
    uint32_t stored = StoredCount();
    return stored == 0 ? nullptr : SampleAt(stored - 1);
}

bool CSessionData::WriteSamples(wxFile& file, wxFileOffset offset) const
{
    if (!file.IsOpened() || m_count == 0)
        return false;
    if (file.Seek(offset) == wxInvalidOffset)
        return false;

    auto write = [&file](const Sample* from, uint32_t n) {
        size_t bytes = static_cast<size_t>(n) * sizeof(Sample);
        return bytes == 0 || file.Write(from, bytes) == bytes;
    };
    if (m_count > m_capacity)
        return write(&m_samples[m_start], m_capacity - m_start) && write(&m_samples[0], m_start);
    return write(&m_samples[0], m_count);
}

StartTime CSessionData::Start() const
{
    if (m_startFromFile)
        return m_fileStart;
    // Without a header the recording is dated as if it had ended when the record was
    // made. With one, it began at the device's hour and minute, no later than its
    // header's arrival less its length.
    std::time_t t = static_cast<std::time_t>(m_createdTime - static_cast<int64_t>(StoredCount()));
    if (m_headerSeen)
        t = static_cast<std::time_t>(LatestMomentAtClock(
            m_headerTime - static_cast<int64_t>(m_count), m_startHour, m_startMinute));
    std::tm local{};
    localtime_r(&t, &local);
    const int year = local.tm_year + 1900;
    if (m_headerSeen)
        return StartTime(year, local.tm_mon + 1, local.tm_mday, m_startHour, m_startMinute, 0);
    return StartTime(year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec);
}

bool CSessionData::Assign(uint32_t count, const std::function<bool(Sample* store)>& fill,
                          const StartTime& start, const AnalysisCriteria& criteria)
{
    Reset();
    if (count > m_capacity) {
        // Sought without an exception and only when the memory can be had: a file
        // consistent with its length may still announce billions of samples.
        std::unique_ptr<Sample[]> store;
        if (MemoryCanBeHad(static_cast<uint64_t>(count) * kBytesPerLoadedSample))
            store.reset(new (std::nothrow) Sample[count]);
        if (!store)
            return false;
        m_samples = std::move(store);
        m_capacity = count;
    }
    if (!m_analysis.Reserve(count) || !fill(m_samples.get())) {
        ClearAnalysis();
        return false;
    }
    m_count = count;
    m_startFromFile = true;
    m_fileStart = start;
    RunAnalysis(criteria);
    return true;
}

bool CSessionData::Assign(const std::vector<Sample>& samples, const StartTime& start,
                          const AnalysisCriteria& criteria)
{
    auto copy = [&samples](Sample* store) {
        std::copy(samples.begin(), samples.end(), store);
        return true;
    };
    return Assign(static_cast<uint32_t>(samples.size()), copy, start, criteria);
}

void CSessionData::RunAnalysis(const AnalysisCriteria& criteria)
{
    // Logical index i lies at (m_start + i) mod m_capacity: a block is read in at most
    // two pieces, either side of the ring's end.
    auto read = [this](size_t from, size_t to, int32_t* spo2, int32_t* pulse) {
        for (size_t i = from; i < to;) {
            const size_t physical = (m_start + i) % m_capacity;
            const size_t run = std::min(to - i, static_cast<size_t>(m_capacity) - physical);
            for (size_t k = 0; k < run; ++k, ++i) {
                const Sample s = m_samples[physical + k];
                spo2[i] = s.spo2;
                pulse[i] = s.pulse;
            }
        }
    };
    AnalyseRecording(StoredCount(), read, m_artifactRanges, criteria, m_analysis);
}

void CSessionData::ClearAnalysis()
{
    m_analysis.Clear();
}

bool EditSessionArtifacts(CSessionData& session, int32_t first, int32_t length, bool add,
                          const AnalysisCriteria& criteria)
{
    ArtifactEdit edit =
        EditArtifactRanges(session.Artifacts(), first, length, add, session.StoredCount());
    if (!edit.changed)
        return false;
    session.ReplaceArtifacts(std::move(edit.ranges));
    session.RunAnalysis(criteria);
    return true;
}

void CSessionData::Reset()
{
    m_count = 0;
    m_start = 0;
    m_headerSeen = false;
    m_startFromFile = false;
    m_fileStart = StartTime();
    ClearAnalysis();
    m_artifactRanges.clear();
}
