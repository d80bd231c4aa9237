#include "data/session_data.h"
#include "display/device_display.h"
#include "display/display_in_rect.h"
#include "plotting/time_window.h"
#include "display/trend_graph.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

#include <unistd.h>

#include <wx/app.h>
#include <wx/dcmemory.h>

namespace {

// The device view's graph at 1600 x 900, its window of `span` samples filled with a
// noisy night: SpO2 around 95 with desaturations, pulse around 70, and stretches of
// invalid samples.
std::unique_ptr<CTrendGraph> FilledGraph(int span)
{
    auto graph = std::make_unique<CTrendGraph>(
        1, 1, wxBrush(kDisplayWhite), wxColour(192, 192, 192), 0, 300, 60, *wxBLACK, "SpO2 (%)",
        100, 70, 5, wxColour(0, 200, 0), "Pulse (bpm)", 255, 30, 15, *wxBLUE);
    graph->SetTimeRange(TimeLabelMinutes, 0, span, span > 7200 ? 3600 : 300);
    graph->SetSize(1600, 900);
    std::mt19937 random(5);
    for (int i = 0; i <= span; ++i) {
        const bool invalid = i % 5000 < 40;
        const bool desaturated = i % 900 < 60;
        int pair[2] = {static_cast<int>((desaturated ? 86 : 94) + random() % 5),
                       static_cast<int>(62 + random() % 20)};
        if (invalid)
            pair[0] = pair[1] = 0;
        graph->AddSample(nullptr, wxPoint(0, 0), pair);
    }
    return graph;
}

// Drawing needs wx's GUI, which bench_main starts only when a display exists.
bool NoDisplay(benchmark::State& state)
{
    if (wxTheApp)
        return false;
    state.SkipWithError("no display");
    return true;
}

void BM_TrendGraphFullRender(benchmark::State& state)
{
    if (NoDisplay(state))
        return;
    auto graph = FilledGraph(static_cast<int>(state.range(0)));
    for (auto _ : state)
        graph->Redraw(true, true);
}
BENCHMARK(BM_TrendGraphFullRender)->Arg(3600)->Arg(86400)->Unit(benchmark::kMillisecond);

void BM_TrendGraphCursorMove(benchmark::State& state)
{
    if (NoDisplay(state))
        return;
    auto graph = FilledGraph(static_cast<int>(state.range(0)));
    graph->Redraw(true, true);
    const wxRect plot = graph->PlotArea();
    const int row = (plot.GetTop() + plot.GetBottom()) / 2;
    int x = plot.GetLeft() + 1;
    for (auto _ : state) {
        graph->HandleMouse(wxPoint(x, row));
        graph->Redraw(true, false);
        x = x + 7 < plot.GetRight() ? x + 7 : plot.GetLeft() + 1;
    }
}
BENCHMARK(BM_TrendGraphCursorMove)->Arg(86400)->Unit(benchmark::kMillisecond);

// Resident set of the process in bytes, from /proc/self/statm.
long ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// A manual length over a 24-hour recording, as the frame shows it: the device view
// refills its graph with the window and paints it. Counters: the growth of the
// resident set over the first showing (MB), beside the samples shown.
void BM_ManualSpanOverADay(benchmark::State& state)
{
    if (NoDisplay(state))
        return;
    constexpr int kDay = 86400;
    std::vector<Sample> day(kDay);
    for (int i = 0; i < kDay; ++i)
        day[i] = {static_cast<uint8_t>(60 + i % 40), static_cast<uint8_t>(88 + i % 10)};
    CSessionData session;
    session.Assign(std::move(day), StartTime(), AnalysisCriteria());
    CDeviceDisplay view(wxRect(0, 0, 1600, 900), wxColour(0, 200, 0), *wxBLUE);
    wxBitmap target(1600, 900);
    wxMemoryDC dc(target);
    const SpanWindow window = WindowForSpan(static_cast<int>(state.range(0)), kDay);

    const long before = ResidentBytes();
    view.ShowTimeWindow(window.formatter, window.length, window.step, session, false, 0);
    view.Paint(dc, true, true);
    const long grown = ResidentBytes() - before;
    for (auto _ : state) {
        view.ShowTimeWindow(window.formatter, window.length, window.step, session, false, 0);
        view.Paint(dc, true, true);
    }
    state.counters["rss_growth_MB"] = static_cast<double>(grown) / (1 << 20);
    state.counters["samples_shown"] = view.Graph().PlottedCount();
}
// 596,523 h 14 min, the longest length the Display Setup dialog accepts; 20,000 h.
BENCHMARK(BM_ManualSpanOverADay)
    ->Arg(2147483640)
    ->Arg(72000000)
    ->Arg(86400)
    ->Unit(benchmark::kMillisecond);

} // namespace
