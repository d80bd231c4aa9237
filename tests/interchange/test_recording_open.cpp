#include "interchange/recording_open.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/session_save.h"
#include "data/user_message.h"
#include "tests/support/session_file_builder.h"

#include <gtest/gtest.h>

#include <wx/file.h>

namespace {

// The session loader's refusal, word for word: what a file of no known kind is told.
const char* const kFormatError = "Velora: File format error, can not open this file!";

class RecordingOpen : public ::testing::Test
{
protected:
    ScopedUserMessageSink m_sink{[this](const wxString& text, const wxString& title, long) {
        m_told.push_back(title.ToStdString() + ": " + text.ToStdString());
    }};

    bool Open(const std::string& path)
    {
        wxFile file(path);
        return OpenRecordingFile(file, m_header, m_record, AnalysisCriteria());
    }
    bool Open(const std::string& name, const std::string& bytes)
    {
        const std::string path = TempPath(name);
        WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return Open(path);
    }

    std::vector<std::string> m_told;
    SessionHeader m_header;
    CSessionData m_record;
};

std::string SessionBytes()
{
    std::vector<Sample> samples = {{61, 97}, {62, 96}, {63, 95}};
    SessionHeader header = HeaderFor(samples);
    header.SetPatientName("Ann");
    std::vector<uint8_t> bytes = SessionFileBytes(header, samples);
    return std::string(bytes.begin(), bytes.end());
}

const std::string kCsv = "Time,SpO2,PR\n2024-03-05T22:15:00,97,61\n2024-03-05T22:15:02,96,62\n";

} // namespace

// What decides is the content: a session file named .csv opens as a session, a CSV
// file named .velR as a CSV file.
TEST_F(RecordingOpen, TheContentChoosesTheKindNotTheName)
{
    ASSERT_TRUE(Open("session.csv", SessionBytes()));
    EXPECT_EQ(m_record.Count(), 3u);
    EXPECT_EQ(m_header.PatientNameText(), "Ann");
    EXPECT_EQ(m_header.StartTimeText(), "03/05/24 12:30:00");

    ASSERT_TRUE(Open("readings.velR", kCsv));
    EXPECT_EQ(m_record.Count(), 4u);
    EXPECT_EQ(m_header.PatientNameText(), "") << "the session's patient is not carried over";
    EXPECT_EQ(m_header.StartTimeText(), "03/05/24 22:15:00");
    EXPECT_TRUE(m_told.empty());
}

TEST_F(RecordingOpen, AFileOfNoKnownKindGetsTheFormatError)
{
    struct Case
    {
        const char* why;
        std::string bytes;
        std::string told;
    };
    const Case cases[] = {
        {"an empty file", "", kFormatError},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), kFormatError},
        {"text shorter than a header's first field", "ab\n", kFormatError},
        {"text with no delimiter in its first line", "just some notes\nmore\n", kFormatError},
        {"a header size of 345", std::string("\x59\x01\0\0", 4) + std::string(340, '\0'),
         kFormatError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        m_told.clear();
        m_header.SetPatientName("kept");
        EXPECT_FALSE(Open("unknown.velR", c.bytes));
        EXPECT_EQ(m_told, std::vector<std::string>{c.told});
        EXPECT_EQ(m_header.PatientNameText(), "kept");
    }

    // A device is no file of recordings, and is not read.
    EXPECT_FALSE(Open(std::string("/dev/zero")));
    ASSERT_FALSE(m_told.empty());
    EXPECT_EQ(m_told.back(), std::string(kFormatError) + "\nIt is not a regular file.");
}

// Saving what was opened writes the start its file gave, not one made up from the
// moment of opening; a recording without a start stays without one.
TEST_F(RecordingOpen, ASaveKeepsTheStartTheFileGave)
{
    struct Case
    {
        const char* why;
        std::string bytes;
        const char* start;
    };
    const Case cases[] = {
        {"a session file", SessionBytes(), "03/05/24 12:30:00"},
        {"a CSV file with times", kCsv, "03/05/24 22:15:00"},
        {"Velora's own CSV", "\"SPO2\",\"PULSE\"\r\n\"98\",\"72\"\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Open("opened", c.bytes));
        SessionHeader saved = m_header;
        StampSessionHeader(saved, m_record);
        EXPECT_EQ(saved.StartTimeText(), c.start);
        EXPECT_EQ(saved.sampleCount, m_record.Count());
    }
    // A download afterwards is dated by its own clock again.
    m_record.Reset();
    m_record.DecodeFrame(0xF2, 0x80 | 1, 2);
    m_record.DecodeFrame(0xF0, 0xC8, 0x62);
    EXPECT_FALSE(m_record.StartsFromFile());
    EXPECT_EQ(m_record.Start().Text().substr(9), "01:02:00");
}
