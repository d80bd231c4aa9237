#include "data/device_frame.h"
#include "data/session_data.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// A 24-hour download as it comes off the wire: a header, 87,382 data frames with a
// stray garbage byte now and then, and the end header.
std::vector<uint8_t> DayStream()
{
    std::vector<uint8_t> stream;
    AppendFrame(stream, EncodeHeaderFrame(22, 0));
    std::mt19937 random(7);
    for (uint32_t i = 0; i < kSampleCapacity; ++i) {
        uint8_t pulse = static_cast<uint8_t>(50 + random() % 100);
        uint8_t spo2 = static_cast<uint8_t>(85 + random() % 15);
        AppendFrame(stream, EncodeFrame({pulse, spo2}));
        if (random() % 1000 == 0)
            stream.push_back(0x55);
    }
    AppendFrame(stream, kEndOfRecordingFrame);
    return stream;
}

void BM_DecodeStream(benchmark::State& state)
{
    const std::vector<uint8_t> stream = DayStream();
    CSessionData record;
    for (auto _ : state) {
        record.Reset();
        size_t i = 0;
        while (i + 3 <= stream.size()) {
            DecodeResult r = record.DecodeFrame(stream[i], stream[i + 1], stream[i + 2]);
            i += r == FrameIgnored ? 1 : 3;
        }
        benchmark::DoNotOptimize(record.Count());
    }
    state.SetItemsProcessed(state.iterations() * kSampleCapacity);
}
BENCHMARK(BM_DecodeStream)->Unit(benchmark::kMillisecond);

} // namespace
