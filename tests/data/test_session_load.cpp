/*
 * Drives LoadSessionFile with real temporary files and checks what it leaves in the header, the
 * record and the list of user messages. The loader accepts a file when its first field is 344 and
 * its length equals 344 plus the announced count times 2 or 5 bytes. A refusal empties the record
 * and, for an open file, gives one message. The fixture keeps one header and one record for a
 * whole test, so successive loads also show that nothing of an earlier session stays behind.
 */
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/session_load.h"
#include "data/user_message.h"
#include "tests/support/session_file_builder.h"

#include <gtest/gtest.h>

#include <random>

#include <wx/file.h>

namespace {

struct Message
{
    std::string text;
    std::string title;
};

// Records what the loader tells the user.
class SessionLoad : public ::testing::Test
{
protected:
    // The sink stands in for the message display while the fixture lives; the lambda reaches
    // m_messages through this when it is called, so tests that load repeatedly clear the list
    // first.
    ScopedUserMessageSink m_sink{[this](const wxString& text, const wxString& title, long) {
        m_messages.push_back({text.ToStdString(), title.ToStdString()});
    }};

    // Writes the bytes to a temporary path and opens them again, so the loader sees a true file
    // length. The name matters only to tests that vary the extension.
    bool Load(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = TempPath(name);
        WriteBytes(path, bytes);
        wxFile file(path);
        return LoadSessionFile(file, m_header, m_record, AnalysisCriteria());
    }

    std::vector<Message> m_messages;
    SessionHeader m_header;
    CSessionData m_record;
};

// Pulse runs through 60 to 109 and SpO2 through 90 to 97. The ranges do not overlap, so swapped
// bytes would show up in a comparison.
std::vector<Sample> Samples(size_t n)
{
    std::vector<Sample> samples;
    for (size_t i = 0; i < n; ++i)
        samples.push_back({static_cast<uint8_t>(60 + i % 50), static_cast<uint8_t>(90 + i % 8)});
    return samples;
}

// The first field holds the header size; any value but 344 makes the file a foreign format.
std::vector<uint8_t> WithFirstField(uint32_t value)
{
    SessionHeader header;
    header.headerSize = value;
    return SessionFileBytes(header, Samples(3));
}

const Message kFormatError{"File format error, can not open this file!", "Velora"};
const Message kBroken{"Data file broken.", "Message"};

bool operator==(const Message& a, const Message& b)
{
    return a.text == b.text && a.title == b.title;
}

} // namespace

TEST_F(SessionLoad, RefusesFilesItCannotRead)
{
    SessionHeader lying = HeaderFor(Samples(10));
    // Ten samples follow, but the header announces 4,294,967,295. The loader has to compare the
    // count with the file length before it reserves room for it.
    lying.sampleCount = 0xFFFFFFFF;
    SessionHeader three = HeaderFor(Samples(3));
    std::vector<uint8_t> oneByteLong = SessionFileBytes(three, Samples(3));
    oneByteLong.push_back(0);
    std::vector<uint8_t> shortHeader = SessionFileBytes(three, {});
    // The first field is still whole after the cut, so this file passes the format check and fails
    // as broken instead.
    shortHeader.resize(100);

    struct Case
    {
        const char* why;
        std::vector<uint8_t> bytes;
        Message message;
    };
    const Case cases[] = {
        {"an empty file", {}, kFormatError},
        {"shorter than the first field", {0x58, 0x01, 0x00}, kFormatError},
        {"first field 345", WithFirstField(345), kFormatError},
        {"first field 343", WithFirstField(343), kFormatError},
        {"a header of 344 cut short", shortHeader, kBroken},
        {"one byte more than three 2-byte samples", oneByteLong, kBroken},
        {"fewer bytes than the samples announced", SessionFileBytes(lying, Samples(10)), kBroken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        m_messages.clear();
        // A marker that must survive: a refused file may not overwrite the caller's header, not
        // even when its own header was readable.
        m_header.SetPatientName("Before");
        EXPECT_FALSE(Load("refused.velR", c.bytes));
        // Stops the test here when the list is empty, since the next line reads its first entry.
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_TRUE(m_messages[0] == c.message) << m_messages[0].text;
        EXPECT_EQ(m_record.Count(), 0u);
        // The store keeps its initial size, which shows that the false count of the last case led
        // to no allocation.
        EXPECT_EQ(m_record.Capacity(), kSampleCapacity);
        EXPECT_EQ(m_header.PatientNameText(), "Before");
    }
}

TEST_F(SessionLoad, TheLengthAloneChoosesTheLayout)
{
    struct Case
    {
        const char* why;
        const char* name;
        size_t samples;
        int recordSize;
    };
    // With 50 samples the two layouts are 344 + 100 = 444 and 344 + 250 = 594 bytes long. The
    // swapped names prove that the extension has no say.
    const Case cases[] = {
        {"an empty session of 344 bytes", "empty.velR", 0, 2},
        {"2-byte samples", "plain.velR", 50, 2},
        {"5-byte records", "realtime.vel", 50, 5},
        {"2-byte samples named .vel", "swapped.vel", 50, 2},
        {"5-byte records named .velR", "swapped.velR", 50, 5},
        {"more than a day of 2-byte samples grows the store", "long.velR", 90000, 2},
        {"more than a day of 5-byte records", "long.vel", 90000, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<Sample> samples = Samples(c.samples);
        SessionHeader header = HeaderFor(samples);
        header.SetPatientName("Ann");
        CSessionData& record = m_record;
        ASSERT_TRUE(Load(c.name, SessionFileBytes(header, samples, c.recordSize)));
        EXPECT_TRUE(m_messages.empty());
        EXPECT_EQ(m_header.PatientNameText(), "Ann");
        ASSERT_EQ(record.Count(), c.samples);
        EXPECT_GE(record.Capacity(), c.samples);
        // Steps of 997 keep the long cases quick: 90,000 samples are checked at 91 places, from 0
        // to 89,730.
        for (size_t i = 0; i < c.samples; i += 997) {
            ASSERT_EQ(record.SampleAt(static_cast<uint32_t>(i))->pulse, samples[i].pulse);
            ASSERT_EQ(record.SampleAt(static_cast<uint32_t>(i))->spo2, samples[i].spo2);
        }
        // An empty session has no newest sample to look at.
        if (c.samples != 0) {
            EXPECT_EQ(record.NewestSample()->spo2, samples.back().spo2);
        }
        EXPECT_EQ(record.Analysis().m_spo2Series.size(), c.samples) << "the analysis ran";
    }
}

TEST_F(SessionLoad, ARecordThatHoldsASessionIsResetFirst)
{
    const std::vector<Sample> samples = Samples(20);
    ASSERT_TRUE(Load("first.velR", SessionFileBytes(HeaderFor(samples), samples)));
    // Gives the record artifacts and a fresh analysis, so that the reset has more than samples to
    // remove.
    m_record.ReplaceArtifacts({{2, 3}});
    m_record.RunAnalysis(AnalysisCriteria());

    // The file is refused at its first field, yet the old session is gone: the reset does not
    // depend on a successful load.
    EXPECT_FALSE(Load("bad.velR", WithFirstField(0)));
    EXPECT_EQ(m_record.Count(), 0u);
    EXPECT_TRUE(m_record.Artifacts().empty());
    EXPECT_TRUE(m_record.Analysis().m_spo2Series.empty());
}

TEST_F(SessionLoad, AClosedFileIsRefusedSilently)
{
    wxFile closed;
    // No bytes could be read at all, and unlike the refusals above this one adds no message.
    EXPECT_FALSE(LoadSessionFile(closed, m_header, m_record, AnalysisCriteria()));
    EXPECT_TRUE(m_messages.empty());
}

// Mutated headers and lengths: the loader must never crash, read past a text field,
// or allocate for a count the file does not hold.
TEST_F(SessionLoad, SurvivesMutatedHeadersAndLengths)
{
    // The fixed seed repeats the same 1,000 files on each run, so the round in the trace is enough
    // to find a failure again.
    std::mt19937 random(20240305);
    // Gives 0 to below - 1; below must not be 0.
    auto pick = [&random](uint32_t below) { return static_cast<uint32_t>(random() % below); };
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE(round);
        const size_t n = pick(300);
        std::vector<uint8_t> bytes(SessionHeader::kSize + n * (pick(2) == 0 ? 2 : 5));
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(pick(256));
        SessionHeader header = SessionHeader::FromBytes(bytes.data());
        // About nine rounds in ten get the right size field, as otherwise nearly all files would
        // stop at the first check and the count would go untested.
        if (pick(10) != 0)
            header.headerSize = SessionHeader::kSize;
        switch (pick(4)) {
        case 0:
            header.sampleCount = static_cast<uint32_t>(n);
            break;
        case 1:
            // Counts from 0xFFFFFFFC up: multiplied by 2 or 5 in 32 bits they would wrap to a
            // small length.
            header.sampleCount = 0xFFFFFFFF - pick(4);
            break;
        case 2:
            // One too few, exact or one too many. With n = 0 the lowest choice wraps to
            // 0xFFFFFFFF, which is another huge count.
            header.sampleCount = static_cast<uint32_t>(n) + pick(3) - 1;
            break;
        default:
            break; // the random bytes stand
        }
        header.ToBytes(bytes.data());
        // Cuts the file anywhere from 0 bytes to its full length, after the header was written
        // into it.
        if (pick(8) == 0)
            bytes.resize(pick(static_cast<uint32_t>(bytes.size()) + 1));

        m_messages.clear();
        const bool loaded = Load("mutated.velR", bytes);
        const uint64_t length = bytes.size();
        if (loaded) {
            // Widened to 64 bits so that the test's own products cannot wrap and agree with a
            // wrong loader.
            const uint64_t count = m_header.sampleCount;
            EXPECT_TRUE(length == SessionHeader::kSize + 2 * count ||
                        length == SessionHeader::kSize + 5 * count);
            EXPECT_EQ(m_record.Count(), count);
            EXPECT_TRUE(m_messages.empty());
            // Every text field ends within its bytes, terminated or not.
            EXPECT_LE(m_header.PatientNameText().length(), 32u);
            EXPECT_LE(m_header.StartTimeText().length(), 32u);
            EXPECT_LE(m_header.CommentsText().length(), 256u);
        } else {
            EXPECT_EQ(m_messages.size(), 1u);
        }
        // A sample takes at least 2 bytes, so half the file length bounds any honest count;
        // smaller files stay at the initial capacity.
        EXPECT_LE(m_record.Capacity(), std::max<uint64_t>(kSampleCapacity, length / 2));
    }
}
