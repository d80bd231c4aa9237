/*
 * Checks how CSV text from other programs becomes a recording with one sample a second, and which
 * texts are refused with which message. ParseCsvRecording is tested on strings alone and yields
 * samples and a start time, or a message. LooksLikeCsvText is tested on the leading bytes of
 * different kinds of content. ImportCsvFile is tested on real files: success replaces the header
 * and the record and runs the analysis, while a refusal reports a message and leaves both as they
 * were.
 */
#include "data/csv_import.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/user_message.h"
#include "tests/support/session_file_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/file.h>

namespace {

// Samples written as {pulse, spo2}, as they are stored.
using Samples = std::vector<Sample>;

Samples Repeat(Sample s, size_t n)
{
    return Samples(n, s);
}

Samples Join(std::initializer_list<Samples> parts)
{
    Samples all;
    for (const Samples& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What a second holds when no row covers it.
constexpr Sample kNone{0, 0};

// Turns samples into text, so that a mismatch prints readable pairs. SpO2 comes first here, unlike
// in Sample.
std::string Show(const Samples& samples)
{
    std::string text;
    for (const Sample& s : samples)
        text += "(" + std::to_string(s.spo2) + "," + std::to_string(s.pulse) + ")";
    return text;
}

} // namespace

// Each row fills as many seconds as the step between rows, and the last row gets a full step too:
// two rows 4 s apart give eight samples. The start time is written month first, whatever the form
// in the file, and is empty when the times are no clock times.
TEST(CsvImport, ReadsEachTimeFormAndIntervalToOneSampleASecond)
{
    struct Case
    {
        const char* why;
        std::string text;
        Samples samples;
        const char* start;
    };
    // In the case of the most common step, the rows lie 4, 4, 5 and 4 s apart, so the step is 4.
    // The row at 8 covers seconds 8 to 11, second 12 stays empty and the row at 13 goes on, which
    // makes 21 samples. In the case of marked readings, "--", an empty cell, 130, 300 and -5 all
    // become 0, while 96.6 rounds to 97 and 61.4 to 61. With an offset of +01:00, 22:15 becomes
    // 21:15 UTC.
    const Case cases[] = {
        {"ISO 8601 every second",
         "Time,SpO2(%),Pulse Rate(bpm)\n2024-03-05T22:15:00,97,61\n2024-03-05T22:15:01,96,62\n"
         "2024-03-05T22:15:02,95,63\n",
         {{61, 97}, {62, 96}, {63, 95}},
         "03/05/24 22:15:00"},
        {"a consumer ring's export: quoted AM/PM times every 2 s, a motion column beside",
         "Time,Oxygen Level,Pulse Rate,Motion\n\"10:15:58PM Mar 05, 2024\",97,61,0\n"
         "\"10:16:00PM Mar 05, 2024\",96,62,3\n",
         {{61, 97}, {61, 97}, {62, 96}, {62, 96}},
         "03/05/24 22:15:58"},
        {"AM/PM across midnight: 12 AM is hour 0 of the next day",
         "Time,Oxygen Level,Pulse Rate\n\"11:59:58PM Dec 31, 2023\",97,61\n"
         "\"12:00:00AM Jan 01, 2024\",96,62\n",
         {{61, 97}, {61, 97}, {62, 96}, {62, 96}},
         "12/31/23 23:59:58"},
        {"day first every 4 s, semicolons between the fields",
         "Date/Time;SpO2;PR\n05/03/2024 22:15:00;97;61\n05/03/2024 22:15:04;96;62\n",
         Join({Repeat({61, 97}, 4), Repeat({62, 96}, 4)}), "03/05/24 22:15:00"},
        {"seconds since the start give no clock time",
         "Time (s),SpO2,HR\n0,97,61\n1,96,62\n2.0,95,63\n",
         {{61, 97}, {62, 96}, {63, 95}},
         ""},
        {"a gap: seconds no row covers are 0",
         "Time,SpO2,PR\n2024-03-05 22:15:00,97,61\n2024-03-05 22:15:01,97,61\n"
         "2024-03-05 22:15:02,97,61\n2024-03-05 22:15:06,95,63\n2024-03-05 22:15:07,95,63\n",
         Join({Repeat({61, 97}, 3), Repeat(kNone, 3), Repeat({63, 95}, 2)}), "03/05/24 22:15:00"},
        {"columns in another order are found by name",
         "bpm,SpO2,Timestamp\n61,97,2024-03-05T22:15:00\n62,96,2024-03-05T22:15:01\n",
         {{61, 97}, {62, 96}},
         "03/05/24 22:15:00"},
        {"a byte-order mark and Windows line ends",
         "\xEF\xBB\xBFTime,SpO2,Pulse\r\n2024-03-05T22:15:00,97,61\r\n"
         "2024-03-05T22:15:01,96,62\r\n",
         {{61, 97}, {62, 96}},
         "03/05/24 22:15:00"},
        {"Velora's own CSV: a row a second, no start",
         "\"SPO2\",\"PULSE\"\r\n\"98\",\"72\"\r\n\"96\",\"133\"\r\n",
         {{72, 98}, {133, 96}},
         ""},
        {"no reading marked, out of range, rounded: stored as the device stores them",
         "Time,SpO2,PR\n0,--,61\n1,,62\n2,130,300\n3,96.6,61.4\n4,-5,0\n",
         {{61, 0}, {62, 0}, {0, 0}, {61, 97}, {0, 0}},
         ""},
        {"the most common step decides; a longer step leaves a second uncovered",
         "Time,SpO2,PR\n0,90,60\n4,91,61\n8,92,62\n13,93,63\n17,94,64\n",
         Join({Repeat({60, 90}, 4),
               Repeat({61, 91}, 4),
               Repeat({62, 92}, 4),
               {kNone},
               Repeat({63, 93}, 4),
               Repeat({64, 94}, 4)}),
         ""},
        {"a time in UTC starts at the local clock (TZ=UTC here), an offset is taken off",
         "Time,SpO2,PR\n2024-03-05T22:15:00.000+01:00,97,61\n2024-03-05T22:15:01.000+01:00,96,62\n",
         {{61, 97}, {62, 96}},
         "03/05/24 21:15:00"},
        {"blank lines and a spreadsheet's empty rows are skipped",
         "\nTime,SpO2,PR\n\n0,97,61\n,,\n1,96,62\n\n",
         {{61, 97}, {62, 96}},
         ""},
        {"one row stands for one second",
         "Time,SpO2,PR\n2024-03-05T22:15:00,97,61\n",
         {{61, 97}},
         "03/05/24 22:15:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ImportedRecording read;
        wxString message;
        // Stops at the first text that is refused, and shows the reason given.
        ASSERT_TRUE(ParseCsvRecording(c.text, read, message)) << message;
        EXPECT_EQ(Show(read.samples), Show(c.samples));
        EXPECT_EQ(read.startTime, c.start);
    }
}

TEST(CsvImport, RefusesWhatItCannotReadWithoutGuessing)
{
    struct Case
    {
        const char* why;
        std::string text;
        const char* message; // the start of the message
    };
    const Case cases[] = {
        {"an empty file", "", "The file holds no readings: it is empty."},
        {"no SpO2 column", "Time,Pulse Rate\n0,61\n",
         "This CSV file has no SpO2 column. Velora needs a header row naming a time column"},
        {"no pulse column", "Time,SpO2\n0,97\n", "This CSV file has no pulse column."},
        {"no time column, and not Velora's own two columns", "SpO2(%),Pulse Rate(bpm)\n97,61\n",
         "This CSV file has no time column."},
        {"two SpO2 columns cannot be told apart", "Time,SpO2,SpO2(%),PR\n0,97,96,61\n",
         "This CSV file has two SpO2 columns, \"SpO2\" and \"SpO2(%)\": Velora cannot tell which "
         "one holds the readings."},
        {"two pulse columns cannot be told apart", "Time,SpO2,PR,HR\n0,97,61,62\n",
         "This CSV file has two pulse columns, \"PR\" and \"HR\""},
        {"readings where the names should be", "97,61\n96,62\n",
         "This CSV file has no header row: its first line holds numbers, not names."},
        {"a time in no known form", "Time,SpO2,PR\nyesterday,97,61\n",
         "Line 2: the time \"yesterday\" is not in a form Velora reads: ISO 8601"},
        {"a date that does not exist", "Time,SpO2,PR\n2024-02-30T22:00:00,97,61\n",
         "Line 2: the time \"2024-02-30T22:00:00\" is not in a form Velora reads"},
        {"a month-first date is not read day first", "Time,SpO2,PR\n01/13/2024 22:00:00,97,61\n",
         "Line 2: the time \"01/13/2024 22:00:00\" is not in a form Velora reads"},
        {"forms mixed within the file", "Time,SpO2,PR\n2024-03-05T22:15:00,97,61\n1,96,62\n",
         "Line 3: the time \"1\" is not in the form of the first row's time (ISO 8601"},
        {"times that run backwards", "Time,SpO2,PR\n0,97,61\n5,96,62\n3,95,63\n",
         "Line 4: the time is not later than the time of line 3; the rows must be in order of "
         "time."},
        {"rows more than a day apart",
         "Time,SpO2,PR\n2024-03-05T22:15:00,97,61\n2024-03-07T22:15:00,96,62\n",
         "Lines 2 and 3 are more than a day apart"},
        {"rows every 30 s", "Time,SpO2,PR\n0,97,61\n30,96,62\n60,95,63\n",
         "The rows of this CSV file are 30 seconds apart; Velora reads rows every 1, 2 or 4 "
         "seconds."},
        {"an SpO2 cell that is no number", "Time,SpO2,PR\n0,ok,61\n",
         "Line 2: the SpO2 value \"ok\" is not a number."},
        {"a pulse cell that is no number", "Time,SpO2,PR\n0,97,6l\n",
         "Line 2: the pulse value \"6l\" is not a number."},
        {"a row cut short", "Time,SpO2,PR\n0,97,61\n1,96\n",
         "Line 3 has 2 fields, fewer than the header's columns."},
        {"a quoted field left open", "Time,SpO2,PR\n\"10:15:58PM Mar 05, 2024,97,61\n",
         "Line 2: a quoted field is not closed."},
        {"a header and nothing else", "Time,SpO2,PR\r\n",
         "This CSV file has a header row but no rows of readings."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ImportedRecording read;
        wxString message;
        EXPECT_FALSE(ParseCsvRecording(c.text, read, message));
        // Cuts the message to the length of the expected text, so a case may give only its
        // beginning.
        EXPECT_EQ(message.ToStdString().substr(0, std::string(c.message).size()), c.message)
            << message;
        // A refusal must not hand back the rows read before the faulty one.
        EXPECT_TRUE(read.samples.empty());
    }
}

TEST(CsvImport, OnlyTextLooksLikeACsvFile)
{
    // A byte-order mark, a tab and CR LF are all accepted as text.
    const std::string text = "\xEF\xBB\xBFTime,SpO2,PR\r\n0,97,61\t\r\n";
    EXPECT_TRUE(LooksLikeCsvText(text.data(), text.size()));
    // Zero bytes mark this as binary. The array has no terminator, so its size is passed on.
    const char session[] = {0x58, 0x01, 0x00, 0x00};
    EXPECT_FALSE(LooksLikeCsvText(session, sizeof session));
    // The length is given because the text holds zero bytes, at the first of which a plain literal
    // would end.
    const std::string utf16 = std::string("\xFF\xFET\0i\0", 6);
    EXPECT_FALSE(LooksLikeCsvText(utf16.data(), utf16.size()));
}

// A day and a half at 2 s: longer than the store, opened in full as a long session
// file is, the header telling the count.
TEST(CsvImport, ALongRecordingGrowsTheStore)
{
    std::string text = "Time,SpO2,PR\n";
    const int rows = 65000;
    // SpO2 runs through 90 to 97 and pulse through 60 to 109, with different periods, so a shifted
    // sample shows in the values.
    for (int i = 0; i < rows; ++i)
        text += std::to_string(2 * i) + "," + std::to_string(90 + i % 8) + "," +
                std::to_string(60 + i % 50) + "\n";
    const std::string path = TempPath("long.csv");
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));

    CSessionData record;
    SessionHeader header;
    // The CSV file names no patient, so a name from an earlier session must not survive the
    // import.
    header.SetPatientName("left over");
    wxFile file(path);
    ASSERT_TRUE(ImportCsvFile(file, header, record, AnalysisCriteria()));
    // Each row covers two seconds: 65000 rows give 130000 samples.
    EXPECT_EQ(record.m_count, 2u * rows);
    EXPECT_GE(record.m_capacity, 2u * rows);
    EXPECT_EQ(record.StoredCount(), 2u * rows);
    EXPECT_EQ(header.sampleCount, 2u * rows);
    EXPECT_EQ(header.PatientNameText(), "");
    EXPECT_EQ(header.StartTimeText(), "");
    // The last sample is the second half of the last row, row 64999, so it holds 97 and 109.
    const Sample* last = record.SampleAt(2 * rows - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->spo2, 90 + (rows - 1) % 8);
    EXPECT_EQ(last->pulse, 60 + (rows - 1) % 50);
    EXPECT_FALSE(record.Analysis().m_spo2Series.empty()) << "the analysis pass ran";
}

TEST(CsvImport, ARefusedFileIsToldAndChangesNothing)
{
    // Declared before the sink, whose function refers to it, so that it outlives the sink.
    std::vector<std::pair<std::string, std::string>> told;
    ScopedUserMessageSink sink([&told](const wxString& text, const wxString& title, long) {
        told.push_back({text.ToStdString(), title.ToStdString()});
    });
    const std::string bad = "Time,SpO2\n0,97\n";
    const std::string path = TempPath("refused.csv");
    WriteBytes(path, std::vector<uint8_t>(bad.begin(), bad.end()));

    CSessionData record;
    SessionHeader header;
    // Set beforehand, so that a header cleared before the refusal would show.
    header.SetPatientName("kept");
    wxFile file(path);
    EXPECT_FALSE(ImportCsvFile(file, header, record, AnalysisCriteria()));
    // One refusal gives one message, not one for each step that fails.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(
        told[0].first.rfind("Cannot open this CSV file.\nThis CSV file has no pulse column.", 0),
        0u)
        << told[0].first;
    EXPECT_EQ(told[0].second, "Message");
    EXPECT_EQ(header.PatientNameText(), "kept");
    EXPECT_EQ(record.m_count, 0u);
}
