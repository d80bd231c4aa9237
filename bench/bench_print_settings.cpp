#include "report/preview_images.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>

namespace {

// What opening Print Settings costs beyond the dialog itself: the sample recording
// built and analysed, and the first page of each report drawn and scaled down.
void BM_PrintSettingsPictures(benchmark::State& state)
{
    if (!wxTheApp) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawPreviewImages(AnalysisCriteria()));
}
BENCHMARK(BM_PrintSettingsPictures)->Unit(benchmark::kMillisecond);

} // namespace
