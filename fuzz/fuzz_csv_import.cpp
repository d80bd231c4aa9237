// CSV files of readings: either a refusal that says why, or a recording of one sample
// a second that the record holds in full and that Velora's own CSV export gives back
// unchanged. The text is read from the fuzzer's buffer itself, of exactly its size,
// so a read past its end is caught.

#include "fuzz/import_checks.h"

#include "data/csv_export.h"
#include "interchange/csv_import.h"
#include "interchange/imported_recording.h"

#include <string_view>

namespace {

bool SameSamples(const std::vector<Sample>& a, const std::vector<Sample>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const Sample& x, const Sample& y) {
               return x.pulse == y.pulse && x.spo2 == y.spo2;
           });
}

// The last row stands for up to 4 seconds from its own time.
constexpr size_t kLongestRecording = kLongestImportedRecording + 4;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseTestEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LooksLikeCsvText(reinterpret_cast<const char*>(data), size);

    ImportedRecording recording;
    recording.samples.push_back(Sample{1, 2});
    wxString message;
    const bool parsed = ParseCsvRecording(
        std::string_view(reinterpret_cast<const char*>(data), size), recording, message);
    if (!parsed) {
        FUZZ_CHECK(!message.empty());
        FUZZ_CHECK(recording.samples.size() == 1 && !recording.startTime.Known());
        return 0;
    }
    FUZZ_CHECK(!recording.samples.empty() && recording.samples.size() <= kLongestRecording);
    const std::string start = recording.startTime.Text();
    FUZZ_CHECK(start.empty() || IsStartText(start));
    for (const Sample& s : recording.samples)
        FUZZ_CHECK(s.spo2 <= 127);

    CSessionData& record = RecordWithRecording();
    SessionHeader header;
    header.SetPatientName("Earlier");
    LoadImportedRecording(recording, header, record, AnalysisCriteria());
    FUZZ_CHECK(header.sampleCount == recording.samples.size());
    FUZZ_CHECK(header.StartTimeText().utf8_string() == recording.startTime.Text());
    FUZZ_CHECK(header.PatientNameText().empty());
    CheckOpenedRecording(header, record);

    // Velora's own CSV of the recording opens as the same samples, without a start.
    if (recording.samples.size() <= 20000) {
        const std::string own = CsvText(record);
        ImportedRecording again;
        FUZZ_CHECK(ParseCsvRecording(own, again, message));
        FUZZ_CHECK(SameSamples(again.samples, recording.samples) && !again.startTime.Known());
    }
    return 0;
}
