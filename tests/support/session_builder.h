#pragma once

#include "data/device_frame.h"

#include <vector>

// Fills a record the way a download does: a header frame, then one data frame per
// sample.
inline void FillSession(CSessionData& record, const std::vector<Sample>& samples)
{
    record.Reset();
    DecodeFrame(record, EncodeHeaderFrame(0, 0));
    for (const Sample& s : samples)
        DecodeFrame(record, EncodeFrame(s));
}

// n samples; sample i has SpO2 60 + i mod 40 and pulse 40 + i mod 200, all valid.
inline std::vector<Sample> RampSamples(int n)
{
    std::vector<Sample> samples;
    for (int i = 0; i < n; ++i)
        samples.push_back({static_cast<uint8_t>(40 + i % 200), static_cast<uint8_t>(60 + i % 40)});
    return samples;
}
