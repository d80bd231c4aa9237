// Session files (".velR" 2-byte samples, ".vel" 5-byte records, after the 344-byte
// header): the loader either refuses with the message the file's bytes call for, or
// holds exactly the samples the bytes give; a loaded file saved again is the same
// file but for the start time the save writes afresh.

#include "fuzz/fuzz_support.h"

#include "data/session_data.h"
#include "data/session_header.h"
#include "data/session_load.h"
#include "data/session_save.h"

#include <cstring>

namespace {

constexpr size_t kHeader = SessionHeader::kSize;
constexpr size_t kStartTimeAt = offsetof(SessionHeader, startTime);
constexpr size_t kStartTimeSize = sizeof(SessionHeader::startTime);

uint32_t U32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// The start time field as a save writes back what was read: the text up to the first
// zero byte, the five bytes without a character in Windows-1252 as '?', at most 31
// characters, zero-filled.
std::vector<uint8_t> StartTimeAsSaved(const uint8_t* field)
{
    std::vector<uint8_t> out(kStartTimeSize, 0);
    for (size_t i = 0; i < kStartTimeSize - 1 && field[i] != 0; ++i) {
        const uint8_t c = field[i];
        const bool undefined = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        out[i] = undefined ? '?' : c;
    }
    return out;
}

std::vector<uint8_t> HeaderBytes(const SessionHeader& header)
{
    std::vector<uint8_t> bytes(kHeader);
    header.ToBytes(bytes.data());
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseTestEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // What the bytes call for, worked out apart from the loader.
    const char* refusal = nullptr;
    const char* title = nullptr;
    size_t recordSize = 0;
    uint32_t count = 0;
    if (size < 4 || U32(data) != kHeader) {
        refusal = "File format error, can not open this file!";
        title = "Velora";
    } else if (size >= kHeader) {
        count = U32(data + 4);
        if (size == kHeader + 2 * static_cast<uint64_t>(count))
            recordSize = 2;
        else if (size == kHeader + 5 * static_cast<uint64_t>(count))
            recordSize = 5;
    }
    if (refusal == nullptr && recordSize == 0) {
        refusal = "Data file broken.";
        title = "Message";
    }

    CMemoryFile file(data, size);
    CMessageRecorder messages;
    CSessionData& record = RecordWithRecording();
    SessionHeader header;
    header.SetPatientName("Earlier");
    const std::vector<uint8_t> before = HeaderBytes(header);

    const bool loaded = LoadSessionFile(file.File(), header, record, AnalysisCriteria());

    if (refusal != nullptr) {
        FUZZ_CHECK(!loaded);
        FUZZ_CHECK(messages.Messages().size() == 1);
        FUZZ_CHECK(messages.Messages()[0].text == refusal);
        FUZZ_CHECK(messages.Messages()[0].title == title);
        FUZZ_CHECK(HeaderBytes(header) == before);
        FUZZ_CHECK(record.Count() == 0 && record.StoredCount() == 0);
        FUZZ_CHECK(record.Artifacts().empty() && AnalysedAsStored(record));
        return 0;
    }

    FUZZ_CHECK(loaded);
    FUZZ_CHECK(messages.Messages().empty());
    FUZZ_CHECK(std::memcmp(HeaderBytes(header).data(), data, kHeader) == 0);
    FUZZ_CHECK(header.sampleCount == count);
    FUZZ_CHECK(record.Count() == count && record.StoredCount() == count);
    FUZZ_CHECK(record.Capacity() >= count);
    FUZZ_CHECK(record.Artifacts().empty());
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* at = data + kHeader + i * recordSize + (recordSize == 5 ? 3 : 0);
        const Sample* s = record.SampleAt(i);
        FUZZ_CHECK(s != nullptr && s->pulse == at[0] && s->spo2 == at[1]);
    }
    FUZZ_CHECK(AnalysedAsStored(record));
    FUZZ_CHECK(record.SampleAt(count) == nullptr);

    // Saved again as the program saves what it opened.
    StampSessionHeader(header, record);
    CMemoryFile saved;
    FUZZ_CHECK(WriteSessionFile(saved.File(), record, header));
    std::vector<uint8_t> expected(data, data + kHeader);
    const std::vector<uint8_t> startTime = StartTimeAsSaved(data + kStartTimeAt);
    std::copy(startTime.begin(), startTime.end(), expected.begin() + kStartTimeAt);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* at = data + kHeader + i * recordSize + (recordSize == 5 ? 3 : 0);
        expected.insert(expected.end(), at, at + 2);
    }
    FUZZ_CHECK(saved.Contents() == expected);
    return 0;
}
