#include "data/device_frame.h"
#include "tests/support/shell_output.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char digits[3];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        text += digits;
    }
    return text;
}

} // namespace

TEST(DeviceFrame, RecordingIsTheDevicesOwnBytes)
{
    // Header 12:30, pulse 0 with SpO2 97, pulse 133 (bit 7 in the first byte) with
    // SpO2 96, and the 00:00 header that ends the recording.
    EXPECT_EQ(Hex(EncodeRecording(12, 30, {{0, 97}, {133, 96}})), "F28C1EF08061F18560F28000");
    EXPECT_EQ(Hex(EncodeRecording(23, 59, {{255, 127}}, false)), "F2973BF1FF7F");
    EXPECT_EQ(Hex(EncodeRecording(0, 0, {})), "F28000F28000");
}

TEST(DeviceFrame, DecoderReadsBackEverySample)
{
    CSessionData record;
    ASSERT_EQ(DecodeFrame(record, EncodeHeaderFrame(22, 41)), HeaderStored);
    for (int pulse = 0; pulse < 256; ++pulse) {
        const Sample sent{static_cast<uint8_t>(pulse), static_cast<uint8_t>(pulse % 128)};
        ASSERT_EQ(DecodeFrame(record, EncodeFrame(sent)), SampleStored) << "pulse " << pulse;
        const Sample* got = record.NewestSample();
        ASSERT_EQ(got->pulse, sent.pulse);
        ASSERT_EQ(got->spo2, sent.spo2);
    }
    EXPECT_EQ(DecodeFrame(record, kEndOfRecordingFrame), RecordingEnded);
}

// The fuzz corpus script writes device streams with an encoder of its own; both
// must send the same bytes, or the corpus tests frames the device never sends.
TEST(DeviceFrame, CorpusScriptEncodesTheSame)
{
    struct Case
    {
        const char* why;
        int hour;
        int minute;
        std::vector<Sample> samples; // pulse, spo2
    };
    const Case cases[] = {
        {"the device's example", 12, 30, {{0, 97}, {133, 96}}},
        {"pulse around bit 7 and the widest values", 23, 59, {{127, 0}, {128, 1}, {255, 127}}},
        {"midnight, no samples", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string pairs;
        for (const Sample& s : c.samples)
            pairs += "(" + std::to_string(s.pulse) + "," + std::to_string(s.spo2) + "),";
        const std::string script = "import sys; sys.path.insert(0, '" VELORA_TEST_DATA_DIR
                                   "/../../fuzz'); import make_corpus as m; "
                                   "print((m.frames([" + pairs + "], " + std::to_string(c.hour) +
                                   ", " + std::to_string(c.minute) + ") + m.END).hex().upper())";
        EXPECT_EQ(ShellOutput("/usr/bin/python3 -B -c \"" + script + "\""),
                  Hex(EncodeRecording(c.hour, c.minute, c.samples)) + "\n");
    }
}
