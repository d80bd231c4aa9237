#include "data/session_data.h"
#include "data/session_header.h"
#include "tests/data/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Counts the runs of at least `length` samples in a row that satisfy `inside`.
template <typename Pred> int Runs(const std::vector<Sample>& samples, int length, Pred inside)
{
    int runs = 0;
    int current = 0;
    for (const Sample& s : samples) {
        current = inside(s) ? current + 1 : 0;
        if (current == length)
            ++runs;
    }
    return runs;
}

} // namespace

// The demo is what a first look at the program shows: a session file that opens,
// a night long, with the events the review is for.
TEST(MakeDemo, WritesANightWithApnoeasAndDropouts)
{
    std::string bytes = ReadBytes(VELORA_DEMO_FILE);
    ASSERT_GE(bytes.size(), SessionHeader::kSize);
    SessionHeader h = SessionHeader::FromBytes(reinterpret_cast<const uint8_t*>(bytes.data()));
    EXPECT_EQ(h.headerSize, SessionHeader::kSize);
    ASSERT_EQ(bytes.size(), SessionHeader::kSize + 2 * h.sampleCount);
    EXPECT_GE(h.sampleCount, 7u * 3600);
    EXPECT_LE(h.sampleCount, 8u * 3600);
    EXPECT_EQ(h.StartTimeText(), "03/14/26 22:41:00");
    EXPECT_EQ(h.PatientNameText(), "Demo Patient");

    std::vector<Sample> samples(h.sampleCount);
    for (uint32_t i = 0; i < h.sampleCount; ++i) {
        samples[i].pulse = static_cast<uint8_t>(bytes[SessionHeader::kSize + 2 * i]);
        samples[i].spo2 = static_cast<uint8_t>(bytes[SessionHeader::kSize + 2 * i + 1]);
    }
    std::vector<uint8_t> spo2;
    for (const Sample& s : samples)
        spo2.push_back(s.spo2);
    std::nth_element(spo2.begin(), spo2.begin() + spo2.size() / 2, spo2.end());
    uint8_t median = spo2[spo2.size() / 2];
    EXPECT_GE(median, 95);
    EXPECT_LE(median, 97);

    EXPECT_GE(Runs(samples, 5, [](Sample s) { return s.spo2 >= 35 && s.spo2 <= 90; }), 30)
        << "desaturations";
    EXPECT_GE(Runs(samples, 10, [](Sample s) { return s.spo2 == 0 && s.pulse == 0; }), 2)
        << "probe dropouts";
    EXPECT_GE(Runs(samples, 3, [](Sample s) { return s.spo2 > 0 && s.spo2 < 35; }), 1)
        << "a short run of invalid readings";
    EXPECT_EQ(Runs(samples, 1, [](Sample s) { return s.spo2 > 100; }), 0);
}
