/*
 * Feeds hand-made byte streams to a RecordingReceiver and checks what it stores and when it saves.
 * The fixture's save callback copies each finished recording into m_saved, so a test can compare
 * recordings after the receiver has emptied m_record. A recording is saved at its end header, or
 * by Finish when the stream stops without one; Restart discards it instead.
 */
#include "device/recording_receiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// What a save callback saw of one recording.
struct Saved
{
    int hour;
    int minute;
    std::vector<std::pair<int, int>> samples; // pulse, SpO2
};

class Reception : public ::testing::Test
{
protected:
    RecordingReceiver m_receiver{m_record, [this](CSessionData& record) {
                                     Saved saved{record.StartHour(), record.StartMinute(), {}};
                                     for (uint32_t i = 0; i < record.StoredCount(); ++i)
                                         saved.samples.emplace_back(record.SampleAt(i)->pulse,
                                                                    record.SampleAt(i)->spo2);
                                     m_saved.push_back(saved);
                                 }};
    CSessionData m_record;
    std::vector<Saved> m_saved;
};

// Four frames of three bytes: a header, two samples and the end header. The low seven bits of 0x8C
// give hour 12, and 0x1E is minute 30. In F1 85 60 the low bit of F1 adds 128 to the 5 from 0x85,
// giving pulse 133 with SpO2 96.
const Bytes kRecording = {0xF2, 0x8C, 0x1E, 0xF0, 0x80, 0x61, 0xF1, 0x85, 0x60, 0xF2, 0x80, 0x00};

} // namespace

TEST_F(Reception, ARecordingIsSavedWithItsOwnHeaderAtItsEnd)
{
    ReceptionSummary summary = m_receiver.Feed(kRecording.data(), kRecording.size());
    EXPECT_EQ(summary.headersStored, 1u);
    EXPECT_EQ(summary.samplesStored, 2u);
    EXPECT_EQ(summary.recordingsEnded, 1u);
    ASSERT_EQ(m_saved.size(), 1u);
    EXPECT_EQ(m_saved[0].hour, 12);
    EXPECT_EQ(m_saved[0].minute, 30);
    EXPECT_EQ(m_saved[0].samples, (std::vector<std::pair<int, int>>{{0, 97}, {133, 96}}));
    EXPECT_EQ(m_record.Count(), 0u) << "the record is empty for the next recording";
    m_receiver.Finish();
    EXPECT_EQ(m_saved.size(), 1u) << "nothing is left to save";
}

TEST_F(Reception, BatchesOfAnySizeDecodeAsOneStream)
{
    // Garbage between frames, a second recording, and no end header for it.
    Bytes stream = {0x55};
    stream.insert(stream.end(), kRecording.begin(), kRecording.end());
    stream.insert(stream.end(), {0x00, 0xF0, 0xFF, 0xF2, 0x81, 0x02, 0x13, 0xF0, 0xC8, 0x62});
    // None of 1, 2, 4 and 16 is a multiple of three, so frames get cut: with 4, the second
    // sample's F1 ends one batch and its 85 60 begin the next.
    for (size_t batch : {size_t(1), size_t(2), size_t(4), size_t(16), stream.size()}) {
        SCOPED_TRACE(batch);
        m_saved.clear();
        uint32_t samples = 0;
        for (size_t at = 0; at < stream.size(); at += batch) {
            const size_t n = std::min(batch, stream.size() - at);
            samples += m_receiver.Feed(stream.data() + at, n).samplesStored;
        }
        EXPECT_EQ(samples, 3u);
        ASSERT_EQ(m_saved.size(), 1u);
        m_receiver.Finish();
        ASSERT_EQ(m_saved.size(), 2u) << "the end of the stream saves the second recording";
        EXPECT_EQ(m_saved[1].hour, 1);
        EXPECT_EQ(m_saved[1].minute, 2);
        EXPECT_EQ(m_saved[1].samples, (std::vector<std::pair<int, int>>{{72, 98}}));
    }
}

TEST_F(Reception, RestartDropsWhatWasNotSavedAndAnyPartialFrame)
{
    const Bytes start = {0xF2, 0x8C, 0x1E, 0xF0, 0x80, 0x61, 0xF1};
    m_receiver.Feed(start.data(), start.size());
    m_receiver.Restart();
    EXPECT_EQ(m_record.Count(), 0u);
    EXPECT_FALSE(m_record.HeaderSeen());
    // Had the F1 survived Restart, 85 60 would complete it as a sample of 133 and 96, and Feed
    // would count two.
    const Bytes next = {0x85, 0x60, 0xF2, 0x81, 0x02, 0xF0, 0xC8, 0x62};
    EXPECT_EQ(m_receiver.Feed(next.data(), next.size()).samplesStored, 1u);
    m_receiver.Finish();
    ASSERT_EQ(m_saved.size(), 1u);
    EXPECT_EQ(m_saved[0].hour, 1);
    EXPECT_EQ(m_saved[0].samples.size(), 1u);
}
