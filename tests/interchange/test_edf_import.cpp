/*
 * Builds small EDF files in a temporary folder, reads them through ImportEdf and checks the
 * samples, header values and refusal messages that come out. Exact and Scaled make the signals,
 * EdfOf and WriteEdfTestFile turn them into a file, and Import copies the stored samples into
 * plain vectors that compare in one step. Loose and broken files mostly start as good ones that
 * are then overwritten in place, lengthened or cut short. The last test goes through LoadEdfFile,
 * whose refusal reaches the user message sink instead of the caller.
 */
#include "interchange/edf_import.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/user_message.h"
#include "tests/data/temp_dir.h"
#include "tests/support/edf_test_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include <wx/file.h>

namespace {

// A signal whose digital and physical ranges are equal: the values are stored exactly.
EdfTestSignal Exact(const std::string& label, const std::string& dimension, int perRecord,
                    std::vector<double> values)
{
    return {label, dimension, perRecord, -1000, 1000, -1000, 1000, std::move(values)};
}

// A signal scaled the way polysomnographs store it: the full 16-bit digital range
// over a physical range, so values come back only near what was written.
EdfTestSignal Scaled(const std::string& label, const std::string& dimension, int perRecord,
                     std::vector<double> values)
{
    // One digital step is 100 / 65535, about 0.0015, so a 94 comes back within that distance of 94
    // and has to be rounded to be whole again.
    return {label, dimension, perRecord, 0, 100, -32768, 32767, std::move(values)};
}

struct Imported
{
    bool ok = false;
    wxString message;
    SessionHeader header;
    std::vector<int> spo2, pulse;
};

// The record belongs to the caller, who can look further into it afterwards. Samples are copied
// even after a failed import, so check ok before relying on them.
Imported Import(const std::string& path, CSessionData& record)
{
    Imported out;
    wxFile file(path);
    out.ok = ImportEdf(file, out.header, record, AnalysisCriteria(), out.message);
    for (uint32_t i = 0; i < record.StoredCount(); ++i) {
        out.spo2.push_back(record.SampleAt(i)->spo2);
        out.pulse.push_back(record.SampleAt(i)->pulse);
    }
    return out;
}

TEST(EdfImport, BringsEverySamplingRateToOneValuePerSecond)
{
    struct Case
    {
        const char* why;
        EdfTestFile file;
        std::vector<int> spo2, pulse;
    };
    EdfTestFile oneHz = EdfOf(
        {Exact("SpO2", "%", 1, {97, 96, 0, 95}), Exact("Pulse", "bpm", 1, {60, 61, 62, 255})});
    // SpO2 by seconds: 383 / 4 = 95.75 gives 96; the 0 is left out and 273 / 3 gives 91; four
    // zeros leave nothing to average, so 0; 374 / 4 = 93.5 goes up to 94. Pulse: 60.5 gives 61,
    // then 70, then 0 because the 300s do not count, and 80.5 gives 81.
    EdfTestFile fourHz =
        EdfOf({Exact("EEG C3-A2", "uV", 8, std::vector<double>(32, 5.0)),
               Exact("SaO2", "%", 4, {95, 96, 96, 96, 0, 90, 91, 92, 0, 0, 0, 0, 93, 93, 94, 94}),
               Exact("HR", "bpm", 4,
                     {60, 60, 61, 61, 70, 70, 70, 70, 300, 300, 300, 300, 80, 81, 80, 81})});
    // The second argument makes the records 2 s long. Three records with one value each have to
    // fill six stored seconds, so sampleCount is 6, not 3.
    EdfTestFile halfHz =
        EdfOf({Scaled("OSat", "%", 1, {94, 90, 92}), Exact("Heart Rate", "bpm", 1, {70, 75, 80})},
              200000);
    // The values show which signal was taken: 1, 2 or 3, 4 would be a wrong saturation, and 7, 8
    // would be Resp mistaken for a pulse. Sat is the right one, and its 128 is one past the limit.
    EdfTestFile noPulse = EdfOf({Exact("SpO2 Pleth", "", 1, {1, 2}), Exact("SpO2", "mV", 1, {3, 4}),
                                 Exact("Sat", "%", 1, {98, 128}), Exact("Resp", "", 1, {7, 8})});
    const Case cases[] = {
        {"1 Hz, stored as written: 0 stays 0, a pulse of 255 stays",
         oneHz,
         {97, 96, 0, 95},
         {60, 61, 62, 255}},
        {"4 Hz after an 8 Hz signal: the rounded mean of each second, invalid readings "
         "(0, a pulse of 300) left out, a second without a valid one 0, halves up",
         fourHz,
         {96, 91, 0, 94},
         {61, 70, 0, 81}},
        {"0.5 Hz in records of 2 s, the 16-bit scaled SpO2 back to whole percent: each "
         "value held for both seconds it covers",
         halfHz,
         {94, 94, 90, 90, 92, 92},
         {70, 70, 75, 75, 80, 80}},
        {"a plethysmogram and a SpO2 in mV are not saturations; without a pulse signal "
         "the pulse is 0; SpO2 above 127 is 0",
         noPulse,
         {98, 0},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        ASSERT_TRUE(WriteEdfTestFile(dir / "night.edf", c.file));
        CSessionData record;
        const Imported got = Import(dir / "night.edf", record);
        ASSERT_TRUE(got.ok) << got.message;
        EXPECT_EQ(got.spo2, c.spo2);
        EXPECT_EQ(got.pulse, c.pulse);
        EXPECT_EQ(got.header.sampleCount, c.spo2.size());
        EXPECT_EQ(got.header.StartTimeText(), "03/05/24 22:15:30");
    }
}

TEST(EdfImport, TakesNameAndSexFromTheEdfPlusPatientField)
{
    TempDir dir;
    EdfTestFile f = EdfOf({Exact("SpO2", "%", 1, {97})});
    f.patientName = "Jane Doe";
    f.gender = 0;
    ASSERT_TRUE(WriteEdfTestFile(dir / "p.edf", f));
    CSessionData record;
    const Imported got = Import(dir / "p.edf", record);
    ASSERT_TRUE(got.ok) << got.message;
    EXPECT_EQ(got.header.PatientNameText(), "Jane Doe");
    EXPECT_EQ(got.header.sex, 2);
}

TEST(EdfImport, TheBirthdateGivesTheAgeAtTheStart)
{
    // The age is the difference of the years, less one while the birthday is still ahead: 2024 -
    // 1951 = 73, but 2 May comes after 5 March, so 72.
    struct Case
    {
        const char* why;
        int year, month, day;
        int age;
    };
    // The recording starts on 5 March 2024.
    const Case cases[] = {
        {"the birthday is still to come that year", 1951, 5, 2, 72},
        {"the birthday is the day of the recording", 1951, 3, 5, 73},
        {"the birthday was the day before", 1951, 3, 4, 73},
        {"born that day", 2024, 3, 5, 0},
        {"no birthdate", 0, 0, 0, 0},
        {"a birthdate after the start is no age", 2025, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        EdfTestFile f = EdfOf({Exact("SpO2", "%", 1, {97})});
        f.birthYear = c.year;
        f.birthMonth = c.month;
        f.birthDay = c.day;
        ASSERT_TRUE(WriteEdfTestFile(dir / "p.edf", f));
        CSessionData record;
        const Imported got = Import(dir / "p.edf", record);
        ASSERT_TRUE(got.ok) << got.message;
        EXPECT_EQ(got.header.age, c.age);
    }
}

TEST(EdfImport, OpensARecordingLongerThanTheStoreInFull)
{
    TempDir dir;
    const int n = static_cast<int>(kSampleCapacity) + 1000;
    std::vector<double> spo2(n), pulse(n);
    for (int i = 0; i < n; ++i) {
        // The values stay within 80 to 99 and 50 to 149, so none is dropped as invalid and the
        // last one can be worked out from n alone.
        spo2[i] = 80 + i % 20;
        pulse[i] = 50 + i % 100;
    }
    ASSERT_TRUE(WriteEdfTestFile(
        dir / "long.edf", EdfOf({Exact("SpO2", "%", 1, spo2), Exact("Pulse", "bpm", 1, pulse)})));
    CSessionData record;
    const Imported got = Import(dir / "long.edf", record);
    ASSERT_TRUE(got.ok) << got.message;
    ASSERT_EQ(record.StoredCount(), static_cast<uint32_t>(n));
    EXPECT_EQ(got.spo2.back(), 80 + (n - 1) % 20);
    EXPECT_EQ(got.pulse.back(), 50 + (n - 1) % 100);
    EXPECT_FALSE(record.Analysis().m_spo2Series.empty()); // the analysis ran
}

// Changes bytes of an existing file in place. Opening for reading and writing together keeps the
// other content, where writing alone would empty the file; it does not create a missing one, so
// write the file first.
void Overwrite(const std::string& path, long offset, const std::string& bytes)
{
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files that other readers open although they bend the EDF+ rules, as exports of
// real recorders do: they open here too. (EDFlib refuses each of them, which is why
// the reading is our own.)
TEST(EdfImport, OpensTheLooseFilesOtherReadersOpen)
{
    struct Case
    {
        const char* why;
        size_t at;
        std::string bytes;
    };
    // The offsets follow the fixed EDF header: the patient field at 8 and the recording field at
    // 88 are 80 bytes long, hence the padding (8 + 72, 11 + 69); the record count is at 236 and
    // the first label at 256. With a count of -1, the number of records has to come from the data
    // present.
    const Case cases[] = {
        {"a patient field that is not four subfields", 8, std::string("Jane Doe").append(72, ' ')},
        {"a recording field without its Startdate", 88, std::string("PSG night 1").append(69, ' ')},
        {"a recording field with a lower-case startdate", 88, "startdate"},
        {"the record count of a recording still in progress", 236, "-1      "},
        {"a label with a letter outside ASCII", 256, "SpO2\xb0"},
        {"bytes after the last record", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        const std::string path = dir / "loose.edf";
        ASSERT_TRUE(WriteEdfTestFile(
            path, EdfOf({Exact("SpO2", "%", 1, {97, 96, 95}), Exact("Pulse", "bpm", 1, {60, 61, 62})})));
        // Empty bytes mark the case that lengthens the file. Seven is odd, so the tail is no whole
        // number of 16-bit samples and must add no readings.
        if (c.bytes.empty())
            std::ofstream{path, std::ios::app | std::ios::binary} << std::string(7, '\0');
        else
            Overwrite(path, c.at, c.bytes);
        CSessionData record;
        const Imported got = Import(path, record);
        ASSERT_TRUE(got.ok) << got.message;
        EXPECT_EQ(got.spo2, (std::vector<int>{97, 96, 95}));
        EXPECT_EQ(got.pulse, (std::vector<int>{60, 61, 62}));
    }
}

TEST(EdfImport, RefusesWhatIsNoOximetryRecordingWithAClearMessage)
{
    struct Case
    {
        const char* why;
        void (*make)(const std::string& path);
        const char* message;
    };
    const Case cases[] = {
        {"EEG and pulse, but no oxygen saturation",
         [](const std::string& p) {
             WriteEdfTestFile(p, EdfOf({Exact("EEG Fpz-Cz", "uV", 1, {1, 2}),
                                        Exact("Pulse", "bpm", 1, {60, 61})}));
         },
         "Cannot open this EDF file: it holds no oxygen-saturation signal (a signal labelled "
         "SpO2, SaO2, OSat or Sat, in %)."},
        {"an empty file", [](const std::string& p) { std::ofstream{p}; },
         "Cannot open this EDF file: it is not an EDF file (its header is missing or "
         "incomplete)."},
        {"the version field, then garbage",
         [](const std::string& p) { std::ofstream{p} << "0       " << std::string(400, 'x'); },
         "Cannot open this EDF file: its header is damaged (start date)."},
        {"a file cut short of the records its header declares",
         [](const std::string& p) {
             WriteEdfTestFile(p, EdfOf({Exact("SpO2", "%", 1, std::vector<double>(100, 95))}));
             // read_write does not empty the file on opening. The cut takes data from the end,
             // while the header goes on declaring 100 records. The expected text stops before the
             // number found.
             wxFile f(p, wxFile::read_write);
             ASSERT_TRUE(f.IsOpened());
             ASSERT_EQ(ftruncate(f.fd(), f.Length() - 200), 0);
         },
         "Cannot open this EDF file: it is broken: it declares 100 data records but holds "
         "only"},
        {"a discontinuous EDF+ file",
         [](const std::string& p) {
             WriteEdfTestFile(p, EdfOf({Exact("SpO2", "%", 1, {95, 96})}));
             Overwrite(p, 192, "EDF+D");
         },
         "Cannot open this EDF file: it is a discontinuous EDF+ recording (EDF+D); only "
         "continuous recordings can be opened."},
        {"a few records a header stretches over years: refused before any memory is asked for",
         [](const std::string& p) {
             WriteEdfTestFile(p, EdfOf({Exact("SpO2", "%", 1, std::vector<double>(42, 95))}));
             // Offset 244 holds the record duration in seconds. 42 records of 99999999 s make
             // 4199999958 s, about 133 years; that is still below 2^32, so the total does not wrap
             // to a small one in 32 unsigned bits.
             Overwrite(p, 244, "99999999");
         },
         "Cannot open this EDF file: the recording is too long."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        c.make(dir / "x.edf");
        CSessionData record;
        SessionHeader header;
        header.SetPatientName("Kept");
        wxFile file(dir / "x.edf");
        wxString message;
        EXPECT_FALSE(ImportEdf(file, header, record, AnalysisCriteria(), message));
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // c.message needs to hold just the beginning of the text.
        EXPECT_EQ(message.ToStdString().rfind(c.message, 0), 0u) << message;
        EXPECT_EQ(header.PatientNameText(), "Kept");
        EXPECT_EQ(record.StoredCount(), 0u);
    }
}

TEST(EdfImport, TheOpenersLoaderTellsTheUserUnderTheProgramsTitle)
{
    TempDir dir;
    // The version field alone: enough for LooksLikeEdf to say yes, too little for the load to
    // succeed.
    std::ofstream{dir / "x.edf"} << "0       ";
    std::vector<std::pair<wxString, wxString>> told;
    // In place before the load, because the message comes while LoadEdfFile runs. It fills told,
    // which is declared first and so outlives it.
    ScopedUserMessageSink sink(
        [&](const wxString& text, const wxString& title, long) { told.emplace_back(text, title); });
    wxFile file(dir / "x.edf");
    EXPECT_TRUE(LooksLikeEdf(file));
    SessionHeader header;
    CSessionData record;
    EXPECT_FALSE(LoadEdfFile(file, header, record, AnalysisCriteria()));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].second, "Velora");
}

} // namespace
