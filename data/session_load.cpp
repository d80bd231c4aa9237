#include "data/session_load.h"
#include "data/available_memory.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/user_message.h"

#include <algorithm>
#include <new>
#include <vector>

#include <wx/file.h>

namespace {

void TellFormatError()
{
    ShowUserMessage("File format error, can not open this file!", "Velora");
}

void TellBrokenFile()
{
    ShowUserMessage("Data file broken.", "Message");
}

// False on a short read or an error.
bool ReadExactly(wxFile& file, void* into, size_t size)
{
    const ssize_t got = file.Read(into, size);
    return got >= 0 && static_cast<size_t>(got) == size;
}

bool ReadAt(wxFile& file, wxFileOffset offset, void* into, size_t size)
{
    return file.Seek(offset) != wxInvalidOffset && ReadExactly(file, into, size);
}

// A loaded sample takes its two bytes and a 32-bit value in each analysis series.
constexpr uint64_t kBytesPerLoadedSample = sizeof(Sample) + 2 * sizeof(int32_t);

constexpr uint64_t kCompactRecord = sizeof(Sample); // ".velR": pulse, SpO2
constexpr uint64_t kRealTimeRecord = 5;             // ".vel": bytes 3 and 4 are the sample

// Reads `count` samples of a session file from `offset`; the layout (2-byte or
// 5-byte records) follows from the file's length alone. A store of more than
// `heldAlready` samples is made only when the memory can be had. Tells the user and
// returns false when the length fits neither layout, the memory cannot be had or the
// bytes will not come.
bool ReadSessionSamples(wxFile& file, wxFileOffset offset, uint32_t count, uint32_t heldAlready,
                        std::vector<Sample>& samples)
{
    if (!file.IsOpened() || offset < 0)
        return false;

    // 64-bit sums of at most 2^32 records of 5 bytes cannot overflow, and the length
    // is checked before anything is allocated, so a header that lies about its
    // count costs nothing.
    const wxFileOffset length = file.Length();
    const uint64_t start = static_cast<uint64_t>(offset);
    uint64_t recordSize = 0;
    if (length != wxInvalidOffset &&
        static_cast<uint64_t>(length) == start + kCompactRecord * count)
        recordSize = kCompactRecord;
    else if (length != wxInvalidOffset &&
             static_cast<uint64_t>(length) == start + kRealTimeRecord * count)
        recordSize = kRealTimeRecord;
    if (recordSize == 0) {
        TellBrokenFile();
        return false;
    }

    // Refused before anything is read when the memory cannot be had: a file
    // consistent with its length may still announce billions of samples.
    bool allocated = count <= heldAlready ||
                     MemoryCanBeHad(static_cast<uint64_t>(count) * kBytesPerLoadedSample);
    try {
        if (allocated)
            samples.resize(count);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated) {
        TellNoMemoryFor(count);
        return false;
    }

    bool read = file.Seek(offset) != wxInvalidOffset;
    if (read && recordSize == kCompactRecord) {
        const size_t bytes = static_cast<size_t>(count) * sizeof(Sample);
        read = ReadExactly(file, samples.data(), bytes);
    } else if (read) {
        // In slices, so that a long real-time file needs no second copy in memory.
        constexpr size_t kSlice = 16384;
        std::vector<uint8_t> buffer(kSlice * kRealTimeRecord);
        for (uint32_t done = 0; read && done < count;) {
            const size_t records = std::min<size_t>(kSlice, count - done);
            const size_t bytes = records * kRealTimeRecord;
            read = ReadExactly(file, buffer.data(), bytes);
            for (size_t i = 0; read && i < records; ++i) {
                samples[done + i].pulse = buffer[i * kRealTimeRecord + 3];
                samples[done + i].spo2 = buffer[i * kRealTimeRecord + 4];
            }
            done += static_cast<uint32_t>(records);
        }
    }
    if (!read) {
        // The length matched but the bytes would not come: nothing half-read is kept.
        TellBrokenFile();
        return false;
    }
    return true;
}

} // namespace

void TellNoMemoryFor(uint32_t count)
{
    ShowUserMessage(wxString::Format("Not enough memory to open this file of %u samples.", count),
                    "Message");
}

bool LoadSessionFile(wxFile& file, SessionHeader& header, CSessionData& record,
                     const AnalysisCriteria& criteria)
{
    if (!file.IsOpened())
        return false;
    if (record.Count() != 0)
        record.Reset();

    uint8_t bytes[SessionHeader::kSize] = {};
    const wxFileOffset length = file.Length();
    if (length < 4 || !ReadAt(file, 0, bytes, 4) ||
        SessionHeader::FromBytes(bytes).headerSize != SessionHeader::kSize) {
        TellFormatError();
        return false;
    }
    // The size is right but the file ends inside the header: no count of samples
    // can match its length.
    if (length < SessionHeader::kSize || !ReadAt(file, 0, bytes, SessionHeader::kSize)) {
        TellBrokenFile();
        return false;
    }

    SessionHeader loaded = SessionHeader::FromBytes(bytes);
    std::vector<Sample> samples;
    if (!ReadSessionSamples(file, SessionHeader::kSize, loaded.sampleCount, record.Capacity(),
                            samples))
        return false;
    if (!record.Assign(std::move(samples), loaded.StartTimeText(), criteria)) {
        TellNoMemoryFor(loaded.sampleCount);
        return false;
    }
    header = loaded;
    return true;
}
