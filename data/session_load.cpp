#include "data/session_load.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/user_message.h"

#include <algorithm>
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

constexpr uint64_t kCompactRecord = sizeof(Sample); // ".velR": pulse, SpO2
constexpr uint64_t kRealTimeRecord = 5;             // ".vel": bytes 3 and 4 are the sample

// The size of a sample record in a session file of `count` samples from `offset`:
// the layout (2-byte or 5-byte records) follows from the file's length alone. 0 when
// the length fits neither. 64-bit sums of at most 2^32 records of 5 bytes cannot
// overflow, and the length is checked before anything is allocated, so a header
// that lies about its count costs nothing.
uint64_t SampleRecordSize(wxFile& file, wxFileOffset offset, uint32_t count)
{
    const wxFileOffset length = file.Length();
    const uint64_t start = static_cast<uint64_t>(offset);
    if (length != wxInvalidOffset &&
        static_cast<uint64_t>(length) == start + kCompactRecord * count)
        return kCompactRecord;
    if (length != wxInvalidOffset &&
        static_cast<uint64_t>(length) == start + kRealTimeRecord * count)
        return kRealTimeRecord;
    return 0;
}

// Reads `count` samples in records of `recordSize` bytes from `offset` into `store`.
bool ReadSessionSamples(wxFile& file, wxFileOffset offset, uint32_t count, uint64_t recordSize,
                        Sample* store)
{
    if (file.Seek(offset) == wxInvalidOffset)
        return false;
    if (recordSize == kCompactRecord)
        return ReadExactly(file, store, static_cast<size_t>(count) * sizeof(Sample));
    // In slices, so that a long real-time file needs no second copy in memory.
    constexpr size_t kSlice = 16384;
    std::vector<uint8_t> buffer(kSlice * kRealTimeRecord);
    for (uint32_t done = 0; done < count;) {
        const size_t records = std::min<size_t>(kSlice, count - done);
        if (!ReadExactly(file, buffer.data(), records * kRealTimeRecord))
            return false;
        for (size_t i = 0; i < records; ++i) {
            store[done + i].pulse = buffer[i * kRealTimeRecord + 3];
            store[done + i].spo2 = buffer[i * kRealTimeRecord + 4];
        }
        done += static_cast<uint32_t>(records);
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
    const uint32_t count = loaded.sampleCount;
    const uint64_t recordSize = SampleRecordSize(file, SessionHeader::kSize, count);
    if (recordSize == 0) {
        TellBrokenFile();
        return false;
    }
    bool unread = false;
    auto read = [&](Sample* store) {
        unread = !ReadSessionSamples(file, SessionHeader::kSize, count, recordSize, store);
        return !unread;
    };
    if (!record.Assign(count, read, loaded.Start(), criteria)) {
        // The length matched but the bytes would not come, or the memory could not be
        // had: nothing half-read is kept.
        if (unread)
            TellBrokenFile();
        else
            TellNoMemoryFor(count);
        return false;
    }
    header = loaded;
    return true;
}
