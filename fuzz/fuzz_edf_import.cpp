// EDF and EDF+ files: either a refusal that says why, with the header left alone,
// or a recording of one sample a second that the record holds in full.

#include "fuzz/import_checks.h"

#include "interchange/edf_import.h"
#include "interchange/imported_recording.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseTestEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMemoryFile file(data, size);
    CSessionData& record = RecordWithRecording();
    SessionHeader header;
    header.SetPatientName("Earlier");
    uint8_t before[SessionHeader::kSize];
    header.ToBytes(before);

    wxString message;
    const bool opened = ImportEdf(file.File(), header, record, AnalysisCriteria(), message);
    if (!opened) {
        FUZZ_CHECK(message.StartsWith("Cannot open this EDF file: ") && message.EndsWith("."));
        uint8_t after[SessionHeader::kSize];
        header.ToBytes(after);
        FUZZ_CHECK(std::equal(before, before + sizeof before, after));
        FUZZ_CHECK(record.Count() == 0);
        return 0;
    }
    FUZZ_CHECK(message.empty());
    FUZZ_CHECK(size >= 256 && std::equal(data, data + 8, "0       "));
    FUZZ_CHECK(header.sampleCount <= kLongestImportedRecording);
    FUZZ_CHECK(IsStartText(header.StartTimeText().utf8_string()));
    CheckOpenedRecording(header, record);
    return 0;
}
