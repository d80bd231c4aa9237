#pragma once

#include "data/session_data.h"

#include <vector>

// Fills a record the way a download does: a header frame, then one data frame per
// sample.
inline void FillSession(CSessionData& record, const std::vector<Sample>& samples)
{
    record.Reset();
    record.DecodeFrame(0xF2, 0x80, 0x00);
    for (const Sample& s : samples)
        record.DecodeFrame(static_cast<uint8_t>(0xF0 | (s.pulse >> 7)),
                           static_cast<uint8_t>(0x80 | (s.pulse & 0x7F)),
                           static_cast<uint8_t>(s.spo2 & 0x7F));
}

// n samples; sample i has SpO2 60 + i mod 40 and pulse 40 + i mod 200, all valid.
inline std::vector<Sample> RampSamples(int n)
{
    std::vector<Sample> samples;
    for (int i = 0; i < n; ++i)
        samples.push_back({static_cast<uint8_t>(40 + i % 200), static_cast<uint8_t>(60 + i % 40)});
    return samples;
}
