#pragma once

#include "data/session_data.h"

#include <array>
#include <cstdint>
#include <vector>

// The oximeter's serial link runs at this rate, 8 data bits, odd parity, 1 stop bit.
constexpr int kDeviceBaudRate = 19200;

// One frame of the oximeter's stream, as CSessionData::DecodeFrame reads it: a data
// frame (F0 or F1, which carries bit 7 of the pulse; the pulse's low seven bits with
// the marker bit; SpO2) or a header frame (F2; the hour with the marker bit; the
// minute).
using DeviceFrame = std::array<uint8_t, 3>;

// The frame the device sends for `sample`. SpO2 keeps its low seven bits, as the
// decoder does.
DeviceFrame EncodeFrame(const Sample& sample);

// The header frame of a recording that began at hour:minute on the device's clock;
// each keeps its low seven bits.
DeviceFrame EncodeHeaderFrame(int hour, int minute);

// A header after data ends the recording; the device sends it as 00:00.
constexpr DeviceFrame kEndOfRecordingFrame = {0xF2, 0x80, 0x00};

// The bytes of one recording as the device sends it: its header, a data frame per
// sample, and, when `ended`, the header that ends it.
std::vector<uint8_t> EncodeRecording(int hour, int minute, const std::vector<Sample>& samples,
                                     bool ended = true);

inline void AppendFrame(std::vector<uint8_t>& bytes, const DeviceFrame& frame)
{
    bytes.insert(bytes.end(), frame.begin(), frame.end());
}

inline DecodeResult DecodeFrame(CSessionData& record, const DeviceFrame& frame)
{
    return record.DecodeFrame(frame[0], frame[1], frame[2]);
}
