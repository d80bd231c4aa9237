#include "interchange/csv_import.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Eight hours from midnight, a row a second: ISO times, which are read once, or a
// date of day and month that reads either way, so that the file is read in both
// orders before one is taken.
std::string Night(bool dayAndMonth)
{
    std::string text = dayAndMonth ? "Date;Time;SpO2 (%);Pulse (bpm)\n" : "Time,SpO2,PR\n";
    char row[64];
    for (int t = 0; t < 8 * 3600; ++t) {
        const int day = 5;
        const int h = t / 3600;
        const int m = t % 3600 / 60;
        const int s = t % 60;
        if (dayAndMonth)
            std::snprintf(row, sizeof row, "03/%02d/2024;%02d:%02d:%02d;9%d,5;6%d\n", day, h, m, s,
                          t % 8, t % 10);
        else
            std::snprintf(row, sizeof row, "2024-03-%02dT%02d:%02d:%02d,9%d,6%d\n", day, h, m, s,
                          t % 8, t % 10);
        text += row;
    }
    return text;
}

void BM_CsvNight(benchmark::State& state)
{
    const std::string text = Night(state.range(0) != 0);
    CsvReadOptions options;
    options.localeOrder = CsvDateOrder::MonthFirst;
    for (auto _ : state) {
        ImportedRecording read;
        wxString message;
        if (!ParseCsvRecording(text, options, read, message))
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(read.samples.data());
    }
    state.SetItemsProcessed(state.iterations() * 8 * 3600);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CsvNight)->ArgName("dayAndMonth")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
