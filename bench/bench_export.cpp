#include "data/device_frame.h"
#include "interchange/edf_export.h"
#include "data/session_data.h"
#include "data/session_header.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include <unistd.h>

namespace {

// A full record (87,382 samples, a day) with an event now and then, decoded as a
// download stores it.
void FillDay(CSessionData& record)
{
    DecodeFrame(record, EncodeHeaderFrame(22, 0));
    std::mt19937 random(7);
    for (uint32_t i = 0; i < kSampleCapacity; ++i) {
        const uint8_t pulse = static_cast<uint8_t>(60 + random() % 10);
        const uint8_t spo2 = static_cast<uint8_t>(i % 600 < 20 ? 88 : 96);
        DecodeFrame(record, EncodeFrame({pulse, spo2}));
    }
    record.RunAnalysis(AnalysisCriteria());
}

// Whole exports to a regular file on /tmp: built, written, flushed to the disk and
// renamed into place.
template <typename Export>
void ExportRepeatedly(benchmark::State& state, const char* name, Export exportTo)
{
    char folder[] = "/tmp/velora-bench-XXXXXX";
    if (!::mkdtemp(folder))
        return;
    const wxString path = wxString(folder) + "/" + name;
    for (auto _ : state) {
        wxString message;
        if (!exportTo(path, message))
            state.SkipWithError(message.utf8_str());
    }
    ::unlink(path.utf8_str());
    ::rmdir(folder);
}

void BM_ExportEdfOfADay(benchmark::State& state)
{
    CSessionData record;
    FillDay(record);
    SessionHeader header;
    header.SetStartTime("03/05/24 22:15:00");
    ExportRepeatedly(state, "day.edf", [&](const wxString& path, wxString& message) {
        return ExportEdf(record, header, path, message);
    });
}
BENCHMARK(BM_ExportEdfOfADay)->Unit(benchmark::kMillisecond);

void BM_ExportCsvOfADay(benchmark::State& state)
{
    CSessionData record;
    FillDay(record);
    ExportRepeatedly(state, "day.csv", [&](const wxString& path, wxString& message) {
        return ExportCsv(record, path, message);
    });
}
BENCHMARK(BM_ExportCsvOfADay)->Unit(benchmark::kMillisecond);

} // namespace
