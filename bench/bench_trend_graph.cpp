#include "display/display_in_rect.h"
#include "display/trend_graph.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include <wx/app.h>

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
    const int row = (graph->m_top + graph->m_bottom) / 2;
    int x = graph->m_left + 1;
    for (auto _ : state) {
        graph->HandleMouse(wxPoint(x, row));
        graph->Redraw(true, false);
        x = x + 7 < graph->m_right ? x + 7 : graph->m_left + 1;
    }
}
BENCHMARK(BM_TrendGraphCursorMove)->Arg(86400)->Unit(benchmark::kMillisecond);

} // namespace
