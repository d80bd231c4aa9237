/*
 * Packs samples into three-byte frames whose first two bytes have the top bit set and whose third
 * has it clear.
 */
#include "data/device_frame.h"

DeviceFrame EncodeFrame(const Sample& sample)
{
    // Pulse 200 with SpO2 97 gives F1 C8 61: 200 >> 7 is 1, and the low bits 0x48 gain the marker.
    return {static_cast<uint8_t>(0xF0 | (sample.pulse >> 7)),
            static_cast<uint8_t>(0x80 | (sample.pulse & 0x7F)),
            static_cast<uint8_t>(sample.spo2 & 0x7F)};
}

DeviceFrame EncodeHeaderFrame(int hour, int minute)
{
    return {0xF2, static_cast<uint8_t>(0x80 | (hour & 0x7F)), static_cast<uint8_t>(minute & 0x7F)};
}

std::vector<uint8_t> EncodeRecording(int hour, int minute, const std::vector<Sample>& samples,
                                     bool ended)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(3 * (samples.size() + 2));
    AppendFrame(bytes, EncodeHeaderFrame(hour, minute));
    for (const Sample& s : samples)
        AppendFrame(bytes, EncodeFrame(s));
    if (ended)
        AppendFrame(bytes, kEndOfRecordingFrame);
    return bytes;
}
