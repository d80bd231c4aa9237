#include "plotting/preview_demo.h"

#include "data/device_frame.h"
#include "data/session_data.h"
#include "data/session_header.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr int kStartHour = 23;
constexpr int kStartMinute = 30;

// A fraction in [0, 1) from the raw engine: the standard distributions may differ
// from one library to the next, the engine's sequence may not.
double Fraction(std::mt19937& engine)
{
    return static_cast<double>(engine()) / 4294967296.0;
}

uint8_t Clamp(double value, int high)
{
    return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(value)), 0, high));
}

} // namespace

void BuildPreviewDemo(CSessionData& record, SessionHeader& header, const AnalysisCriteria& criteria)
{
    std::mt19937 engine(170240);
    record.Reset();
    DecodeFrame(record, EncodeHeaderFrame(kStartHour, kStartMinute));

    // Every few minutes an apnoea: SpO2 sinks for about half a minute and recovers
    // within seconds, while the pulse climbs towards the arousal. The readings are
    // steady during an event, so that its runs are whole.
    int nextEvent = 240;
    int eventStart = -1000;
    double depth = 0;
    for (int t = 0; t < static_cast<int>(kPreviewDemoSeconds); ++t) {
        if (t == nextEvent) {
            eventStart = t;
            depth = 5 + 9 * Fraction(engine);
            nextEvent = t + 150 + static_cast<int>(400 * Fraction(engine));
        }
        const int into = t - eventStart;
        const double noise = into >= 0 && into < 50 ? 0 : 1;
        double spo2 = 96 + 0.8 * std::sin(t / 700.0) + noise * (Fraction(engine) - 0.5);
        double pulse = 64 + 3 * std::sin(t / 900.0) + noise * 2 * (Fraction(engine) - 0.5);
        if (into >= 0 && into < 30)
            spo2 -= depth * into / 30.0;
        else if (into >= 30 && into < 40)
            spo2 -= depth * (40 - into) / 10.0;
        if (into >= 20 && into < 35)
            pulse += 14.0 * (into - 20) / 15;
        else if (into >= 35 && into < 50)
            pulse += 14.0 * (50 - into) / 15;
        // A probe that slipped off for a moment.
        if (t >= 4000 && t < 4020)
            spo2 = pulse = 0;
        DecodeFrame(record, EncodeFrame({Clamp(pulse, 255), Clamp(spo2, 100)}));
    }

    header.Clear();
    header.sampleCount = record.StoredCount();
    header.SetStartTime("03/14/26 23:30:00");
    header.SetPatientName("Demo Patient");
    header.age = 54;
    header.sex = 1;
    header.height = 178;
    header.weight = 92;
    header.SetComments("Sample night for the report preview.");
    record.RunAnalysis(criteria);
}
