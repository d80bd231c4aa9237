/*
 * Drives CSessionData with three-byte device frames and checks what it decodes, stores, writes to
 * a file and reports as the start time. A header frame must come before samples are accepted, and
 * another header after at least one sample ends the recording. Samples go into a ring of fixed
 * capacity that drops the oldest, while Count goes on counting all received. Tests of the start
 * time replace the wall clock, because the device sends an hour and a minute but no date.
 */
#include "data/device_frame.h"
#include "data/session_data.h"
#include "data/wall_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include <wx/file.h>
#include <wx/filename.h>

namespace {

// One device frame; the first byte gives its kind, F0 or F1 for a sample and F2 for a header.
struct Frame
{
    uint8_t b0, b1, b2;
};

DecodeResult Feed(CSessionData& record, Frame f)
{
    return record.DecodeFrame(f.b0, f.b1, f.b2);
}

// The second byte carries the marker bit 0x80: 0x8C is 0x80 + 12, the hour, and 0x1E is minute 30.
const Frame kHeader1230{0xF2, 0x8C, 0x1E};

// A fixed clock: 2024-03-05 14:20:00 UTC (the tests run with TZ=UTC).
constexpr int64_t kFixedNow = 1709648400;

class FixedClock : public ::testing::Test
{
protected:
    // As a fixture member it is in place before the test body runs and lasts until the test is
    // over, so records created there see the fixed time.
    ScopedWallClock m_clock{[] { return kFixedNow; }};
};

} // namespace

TEST(SessionDataDecode, DataFramesAfterAHeader)
{
    struct Case
    {
        const char* why;
        Frame frame;
        // Seven bits come from the second byte and bit 7 from the lowest bit of the first: F1 8A
        // gives 128 + 10 = 138, F0 8A gives 10.
        uint8_t pulse;
        uint8_t spo2;
    };
    const Case cases[] = {
        {"F1 carries pulse bit 7", {0xF1, 0x8A, 0x62}, 138, 98},
        {"F0 leaves pulse bit 7 clear", {0xF0, 0x8A, 0x62}, 10, 98},
        {"the highest pulse and SpO2 the frame can carry", {0xF1, 0xFF, 0x7F}, 255, 127},
        {"zeros are stored as they come", {0xF0, 0x80, 0x00}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CSessionData record;
        ASSERT_EQ(Feed(record, kHeader1230), HeaderStored);
        ASSERT_EQ(Feed(record, c.frame), SampleStored);
        ASSERT_NE(record.NewestSample(), nullptr);
        EXPECT_EQ(record.NewestSample()->pulse, c.pulse);
        EXPECT_EQ(record.NewestSample()->spo2, c.spo2);
        EXPECT_EQ(record.LastPulse(), c.pulse);
        EXPECT_EQ(record.LastSpO2(), c.spo2);
    }
}

TEST(SessionDataDecode, MalformedFramesAreIgnoredAndChangeNothing)
{
    struct Case
    {
        const char* why;
        Frame frame;
    };
    const Case cases[] = {
        {"second byte lacks its marker bit", {0xF0, 0x0A, 0x62}},
        {"F3 is not a frame kind", {0xF3, 0x8A, 0x62}},
        {"EF is not a frame kind", {0xEF, 0x8A, 0x62}},
        {"third byte has bit 7 set", {0xF0, 0x8A, 0xE2}},
        {"a header with a bad third byte", {0xF2, 0x8C, 0x9E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CSessionData record;
        // A header and one sample come first, so that there is a count, a start time and a last
        // value that a bad frame could disturb.
        Feed(record, kHeader1230);
        Feed(record, {0xF0, 0x8A, 0x62});
        EXPECT_EQ(Feed(record, c.frame), FrameIgnored);
        EXPECT_EQ(record.Count(), 1u);
        EXPECT_EQ(record.StartHour(), 12);
        EXPECT_EQ(record.StartMinute(), 30);
        EXPECT_EQ(record.LastPulse(), 10);
    }
}

TEST(SessionDataDecode, HeaderStartsAndEndsARecording)
{
    CSessionData record;
    EXPECT_EQ(Feed(record, {0xF0, 0x8A, 0x62}), FrameIgnored) << "data before any header";
    EXPECT_EQ(record.Count(), 0u);

    EXPECT_EQ(Feed(record, {0xF2, 0x85, 0x10}), HeaderStored);
    EXPECT_EQ(Feed(record, kHeader1230), HeaderStored) << "a second header while empty";
    EXPECT_EQ(record.StartHour(), 12);
    EXPECT_EQ(record.StartMinute(), 30);

    EXPECT_EQ(Feed(record, {0xF0, 0x80, 0x61}), SampleStored);
    // Any header ends a recording that has samples, not just 00:00; this one says 01:02, and the
    // start must stay 12:30.
    EXPECT_EQ(Feed(record, {0xF2, 0x81, 0x02}), RecordingEnded);
    EXPECT_EQ(record.StartHour(), 12) << "the end header is not stored";
    EXPECT_EQ(record.StartMinute(), 30);
    EXPECT_EQ(record.Count(), 1u);
}

TEST(SessionDataDecode, ResetKeepsLastValuesAndWaitsForAHeader)
{
    CSessionData record;
    Feed(record, kHeader1230);
    Feed(record, {0xF1, 0x8A, 0x62});
    record.ReplaceArtifacts({{0, 1}});
    record.Reset();
    EXPECT_EQ(record.Count(), 0u);
    EXPECT_TRUE(record.Artifacts().empty());
    EXPECT_EQ(record.LastPulse(), 138);
    EXPECT_EQ(record.LastSpO2(), 98);
    // Reset also forgets the header, so a sample is refused until a new one arrives.
    EXPECT_EQ(Feed(record, {0xF0, 0x8A, 0x62}), FrameIgnored);
    EXPECT_EQ(Feed(record, kHeader1230), HeaderStored);
}

TEST(SessionDataDecode, ResynchronisesOnAByteStream)
{
    // A stray byte, then a header, two samples and an end header, decoded the way
    // the reception feeds the decoder: advance 3 on a frame, 1 otherwise.
    const std::vector<uint8_t> stream = {0x55, 0xF2, 0x8C, 0x1E, 0xF0, 0x80, 0x61,
                                         0x12, 0xF1, 0x85, 0x60, 0xF2, 0x80, 0x00};
    CSessionData record;
    std::vector<DecodeResult> results;
    size_t i = 0;
    while (i + 3 <= stream.size()) {
        DecodeResult r = record.DecodeFrame(stream[i], stream[i + 1], stream[i + 2]);
        if (r != FrameIgnored)
            results.push_back(r);
        // Moving on by one byte after a refused frame finds the next boundary: 0x55 at index 0 and
        // 0x12 at index 7 are skipped, and frames are found at 1, 4, 8 and 11.
        i += r == FrameIgnored ? 1 : 3;
    }
    EXPECT_EQ(results, (std::vector<DecodeResult>{HeaderStored, SampleStored, SampleStored,
                                                  RecordingEnded}));
    ASSERT_EQ(record.Count(), 2u);
    EXPECT_EQ(record.SampleAt(0)->pulse, 0);
    EXPECT_EQ(record.SampleAt(0)->spo2, 97);
    EXPECT_EQ(record.SampleAt(1)->pulse, 133);
    EXPECT_EQ(record.SampleAt(1)->spo2, 96);
}

TEST(SessionDataRing, EmptyRecordHasNoSamples)
{
    CSessionData record;
    EXPECT_EQ(record.Capacity(), kSampleCapacity);
    EXPECT_EQ(record.NewestSample(), nullptr);
    EXPECT_EQ(record.SampleAt(0), nullptr);
}

namespace {

// Sample i carries pulse i mod 256 and SpO2 i mod 128.
void FillRecord(CSessionData& record, uint32_t n)
{
    // The 00:00 header opens the recording; without it the samples would be ignored. With n = 0
    // the record is left empty but ready for samples.
    DecodeFrame(record, EncodeHeaderFrame(0, 0));
    for (uint32_t i = 0; i < n; ++i)
        DecodeFrame(record, EncodeFrame({static_cast<uint8_t>(i), static_cast<uint8_t>(i & 0x7F)}));
}

// Writes the samples to a temporary file and returns the whole file, including the bytes before
// the offset. The inner block closes the file before it is opened for reading.
std::vector<uint8_t> WrittenBytes(const CSessionData& record, wxFileOffset offset)
{
    wxString path = wxFileName::CreateTempFileName("velora");
    {
        wxFile file(path, wxFile::write);
        EXPECT_TRUE(record.WriteSamples(file, offset));
    }
    wxFile in(path);
    std::vector<uint8_t> bytes(static_cast<size_t>(in.Length()));
    in.Read(bytes.data(), bytes.size());
    in.Close();
    wxRemoveFile(path);
    return bytes;
}

} // namespace

TEST(SessionDataRing, StoresUpToCapacityInPlace)
{
    CSessionData record;
    FillRecord(record, kSampleCapacity);
    EXPECT_EQ(record.Count(), kSampleCapacity);
    EXPECT_EQ(record.SampleAt(kSampleCapacity - 1)->pulse,
              static_cast<uint8_t>(kSampleCapacity - 1));
    // Valid indexes end at the capacity minus one; beyond that the result is null.
    EXPECT_EQ(record.SampleAt(kSampleCapacity), nullptr);
}

TEST(SessionDataRing, WrapsAtTheFirstSampleBeyondCapacity)
{
    CSessionData record;
    FillRecord(record, kSampleCapacity + 1); // 87,383 data frames
    // Count includes the overwritten sample, while StoredCount stays at the capacity.
    EXPECT_EQ(record.Count(), 87383u);
    EXPECT_EQ(record.StoredCount(), kSampleCapacity);
    // Logical 0 is the second sample received.
    EXPECT_EQ(record.SampleAt(0)->pulse, 1);
    EXPECT_EQ(record.SampleAt(0)->spo2, 1);
    // The newest sample was sent with i = 87382, and 87382 mod 256 is 86.
    EXPECT_EQ(record.NewestSample()->pulse, static_cast<uint8_t>(kSampleCapacity));
    EXPECT_EQ(record.SampleAt(kSampleCapacity - 1), record.NewestSample());
    EXPECT_EQ(record.SampleAt(kSampleCapacity), nullptr);

    std::vector<uint8_t> bytes = WrittenBytes(record, 0);
    ASSERT_EQ(bytes.size(), 2u * kSampleCapacity);
    for (uint32_t i = 0; i < kSampleCapacity; ++i) {
        // The file runs from oldest to newest although the ring has wrapped; sample 0 is gone, so
        // position i holds sample i + 1.
        ASSERT_EQ(bytes[2 * i], static_cast<uint8_t>(i + 1)) << "pulse of sample " << i;
        ASSERT_EQ(bytes[2 * i + 1], (i + 1) & 0x7F) << "SpO2 of sample " << i;
    }
}

TEST(SessionDataRing, WriteSamplesAtAnOffsetPulseFirst)
{
    CSessionData record;
    record.DecodeFrame(0xF2, 0x80, 0x00);
    record.DecodeFrame(0xF0, 0xC8, 0x62); // pulse 72, SpO2 98
    std::vector<uint8_t> bytes = WrittenBytes(record, 344);
    // The 344 bytes before the offset plus two for the one sample.
    ASSERT_EQ(bytes.size(), 346u);
    EXPECT_EQ(bytes[344], 72);
    EXPECT_EQ(bytes[345], 98);
}

TEST(SessionDataRing, WriteSamplesRefusesAnEmptyRecordOrClosedFile)
{
    CSessionData record;
    wxFile closed;
    EXPECT_FALSE(record.WriteSamples(closed, 0));
    wxString path = wxFileName::CreateTempFileName("velora");
    wxFile file(path, wxFile::write);
    EXPECT_FALSE(record.WriteSamples(file, 0));
    file.Close();
    // The refused call must leave the file empty.
    EXPECT_EQ(wxFileName::GetSize(path), 0u);
    wxRemoveFile(path);
}

TEST_F(FixedClock, StartTimeTextWithoutHeaderIsTheConstruction)
{
    CSessionData record;
    EXPECT_EQ(record.CreatedTime(), kFixedNow);
    EXPECT_EQ(record.Start().Text(), "03/05/24 14:20:00");
}

TEST_F(FixedClock, StartTimeTextTakesHourAndMinuteFromTheHeader)
{
    CSessionData record;
    FillRecord(record, 0);
    // Replaces the 00:00 header from FillRecord, which is allowed while the record has no samples.
    record.DecodeFrame(0xF2, 0x8C, 0x1E);
    for (int i = 0; i < 60; ++i)
        record.DecodeFrame(0xF0, 0xC8, 0x62);
    // Sixty samples put the latest possible start at 14:19, and 12:30 on the same day lies before
    // it.
    EXPECT_EQ(record.Start().Text(), "03/05/24 12:30:00");
    EXPECT_EQ(record.Start().Text().length(), 17u);
}

TEST_F(FixedClock, ARecordingStartsAtTheLatestMatchingClockBeforeItsEnd)
{
    // The header arrives at `arrival`; the recording of `length` seconds cannot have
    // started after arrival - length, and the device gives only hour and minute.
    // 1709625600 is 2024-03-05 08:00:00 UTC (the tests run with TZ=UTC).
    constexpr int64_t kMorning = 1709625600;
    struct Case
    {
        const char* why;
        int64_t arrival;
        uint8_t hour;
        uint8_t minute;
        // One sample is fed per second. The 25 hours make 90000 samples, more than the ring holds,
        // so the length has to come from Count: 09:00 less 25 hours is 08:00 the day before, and
        // the last 08:30 by then is on 03/03. The 87382 stored samples would put the bound at
        // 08:43:38 and give 03/04.
        uint32_t length;
        const char* start;
    };
    const Case cases[] = {
        {"a night from 22:41 for 7.6 h downloaded at 09:00 began the day before", kMorning + 3600,
         22, 41, 27360, "03/04/24 22:41:00"},
        {"downloaded the moment it ended: the bound itself matches", kMorning - 1 * 3600 - 19 * 60,
         22, 41, 27360, "03/04/24 22:41:00"},
        {"one second too early for today's 22:41: yesterday's", kMorning + 14 * 3600 + 41 * 60 - 1,
         22, 41, 0, "03/04/24 22:41:00"},
        {"a recording after midnight downloaded the same morning", kMorning + 3600, 1, 5, 3600 * 6,
         "03/05/24 01:05:00"},
        {"downloaded a day later", kMorning + 86400 + 3600, 22, 41, 27360, "03/05/24 22:41:00"},
        {"25 hours ending before a 09:00 download began two mornings before", kMorning + 3600, 8,
         30, 25 * 3600, "03/03/24 08:30:00"},
        {"23.5 hours from 09:15 ended at 08:45 this morning", kMorning + 3600, 9, 15,
         23 * 3600 + 1800, "03/04/24 09:15:00"},
        {"nothing recorded yet: the start is at or before the header", kMorning, 7, 59, 0,
         "03/05/24 07:59:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CSessionData record;
        const int64_t arrival = c.arrival;
        // Takes over from the fixture's clock after the record was created, so the expected dates
        // follow from the header's arrival and not from the construction.
        ScopedWallClock clock([arrival] { return arrival; });
        record.DecodeFrame(0xF2, static_cast<uint8_t>(0x80 | c.hour), c.minute);
        for (uint32_t i = 0; i < c.length; ++i)
            record.DecodeFrame(0xF0, 0xC8, 0x62);
        EXPECT_EQ(record.Start().Text(), c.start);
    }
}

TEST_F(FixedClock, ADeviceClockOutOfRangeKeepsTheDateOfTheBound)
{
    CSessionData record;
    record.DecodeFrame(0xF2, 0x80 | 99, 77); // hour 99, minute 77 as received
    // No time of day matches 99:77, so the date is that of the bound, here the fixed clock itself
    // as there are no samples, and the received numbers are printed unchanged.
    EXPECT_EQ(record.Start().Text(), "03/05/24 99:77:00");
}
