/*
 * Exports a made-up night to EDF and CSV and checks the result from several sides: the annotation
 * list before it is written, two independent readers run as outside programs, and the project's
 * own EDF import. The fixture fills a record with samples, adds an artifact, runs the analysis and
 * sets the patient header; each test then exports into its own temporary folder. EdfAnnotations
 * serves as the common reference, worked out from the record and compared with what the readers
 * find. Further tests cover refused targets, start times and header text. Running them all needs
 * save2gdf and a Python with MNE.
 */
#include "analysis/standard_indices.h"
#include "interchange/edf_export.h"
#include "interchange/edf_import.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "tests/data/temp_dir.h"
#include "tests/support/session_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>
#include <wx/dir.h>
#include <wx/file.h>

namespace {

// An hour with a desaturation (long enough to be a 3-point drop below the baseline too)
// and a pulse rise every five minutes, the device's "no reading" (0) and the largest
// values a sample holds.
std::vector<Sample> NightWithEvents()
{
    std::vector<Sample> s(3600, Sample{70, 96});
    // Twelve events, starting at 60, 360 and so on to 3360; the bound keeps the last one inside
    // the hour.
    for (size_t start = 60; start + 30 < s.size(); start += 300) {
        for (int k = 0; k <= 12; ++k) {
            // Falls from 96 to 88 in whole steps: k * 8 / 12 is integer division, so k = 1 still
            // gives 96, k = 6 gives 92 and k = 12 gives 88.
            s[start + k].spo2 = static_cast<uint8_t>(96 - k * 8 / 12);
            s[start + k].pulse = static_cast<uint8_t>(70 + k);
        }
        // Twelve seconds at 92, still 4 points below the baseline of 96, keep the drop going
        // before the level returns.
        for (int k = 13; k < 25; ++k)
            s[start + k].spo2 = 92;
    }
    // Both odd samples lie before the first event at 60, so they do not disturb it. This one is 0
    // in both signals and yields two annotations, one for each.
    s[5] = {0, 0};
    s[6] = {255, 127};
    return s;
}

class EdfExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillSession(m_record, NightWithEvents());
        m_record.ReplaceArtifacts({{2000, 45}});
        // Runs last, when samples and artifact are in place: the annotations for desaturations and
        // pulse changes are taken from its results.
        m_record.RunAnalysis(AnalysisCriteria());
        m_header.SetStartTime("03/05/24 22:15:30");
        m_header.SetPatientName("Jane Doe");
        m_header.sex = 2;
        m_header.SetComments("after surgery, room 4");
    }

    std::string Export(const std::string& name)
    {
        const std::string path = m_dir / name;
        wxString message;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. After a failure the path is still returned and the caller's
        // reading fails in turn.
        EXPECT_TRUE(ExportEdf(m_record, m_header, path, message)) << message;
        return path;
    }

    TempDir m_dir;
    CSessionData m_record;
    SessionHeader m_header;
};

// Runs a shell command and returns what it wrote to standard output, or an empty text if it could
// not be started. The exit status is not passed on, so callers judge by the output or by the file
// the command leaves.
std::string Output(const std::string& command)
{
    std::string out;
    // The deleter closes the pipe on either return, and is not called for a null pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return out;
    char chunk[65536];
    size_t n = 0;
    while ((n = fread(chunk, 1, sizeof chunk, pipe.get())) > 0)
        out.append(chunk, n);
    return out;
}

TEST_F(EdfExport, TheAnalysisFindsWhatTheFileShouldCarry)
{
    const std::vector<EdfAnnotation> a = EdfAnnotations(m_record);
    EXPECT_FALSE(m_record.Analysis().m_desatEvents.empty());
    EXPECT_FALSE(m_record.Analysis().m_pulseEvents.empty());
    // The artifact range, the events, the 3-point drops, and the second without a
    // reading in each signal.
    const size_t drops = ComputeStandardIndices(m_record.Analysis().m_spo2Series).drops3.size();
    // Makes sure the sum below really includes drops; with none it could hold while that kind of
    // annotation was missing.
    EXPECT_GT(drops, 0u);
    // The 1 is the artifact, and the 2 is second 5, which is 0 in both signals.
    ASSERT_EQ(a.size(), 1 + m_record.Analysis().m_desatEvents.size() +
                            m_record.Analysis().m_pulseEvents.size() + drops + 2);
    const auto desat = *m_record.Analysis().m_desatEvents.begin();
    const auto it = std::find_if(a.begin(), a.end(), [&](const EdfAnnotation& x) {
        return x.onset == desat.first && x.text == "SpO2 desaturation";
    });
    // Must stop here if the event is missing, since the next line reads through the iterator.
    ASSERT_NE(it, a.end());
    EXPECT_EQ(it->duration, desat.second.duration);
    std::set<std::string> texts;
    for (const EdfAnnotation& x : a)
        texts.insert(x.text);
    EXPECT_EQ(texts, (std::set<std::string>{"Artifact", "SpO2 desaturation", "Pulse rate change",
                                            "SpO2 drop 3% from baseline", "SpO2 invalid",
                                            "Pulse invalid"}));
    // Equal onsets pass, and they do occur: the two invalid annotations both start at second 5.
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end(),
                               [](const auto& x, const auto& y) { return x.onset < y.onset; }));
}

TEST(EdfInvalidRuns, EachRunOfZerosInASignalIsOneAnnotation)
{
    // SpO2 0 at 0..1 (the start), 4 and 8..9 (the end); pulse 0 at 3..5.
    std::vector<Sample> s(10, Sample{70, 96});
    // Second 4 is 0 in both signals. The pulse run goes on through 3 to 5 as one annotation while
    // SpO2 gets its own of one second, so runs are tracked separately for each signal.
    for (size_t i : {0, 1, 4, 8, 9})
        s[i].spo2 = 0;
    for (size_t i : {3, 4, 5})
        s[i].pulse = 0;
    CSessionData record;
    FillSession(record, s);
    std::vector<std::tuple<int64_t, int64_t, std::string>> got;
    for (const EdfAnnotation& a : EdfAnnotations(record))
        got.emplace_back(a.onset, a.duration, a.text);
    // The analysis is not run here, so there are no events and the list holds the invalid runs
    // alone, in order of onset.
    EXPECT_EQ(got, (std::vector<std::tuple<int64_t, int64_t, std::string>>{
                       {0, 2, "SpO2 invalid"},
                       {3, 3, "Pulse invalid"},
                       {4, 1, "SpO2 invalid"},
                       {8, 2, "SpO2 invalid"}}));
}

// A long night whose every desaturation differs in depth: a reader that makes one
// kind of event of each annotation text still reads it, every event in place.
TEST(EdfExportLongNight, Save2gdfReadsFourHundredEventsOfAFewKinds)
{
    // Event e: 30 s at a level of 80..99, a fall of 4..23 points over 10 s, 20 s low;
    // 400 different pairs of start and end.
    std::vector<Sample> s(400 * 60, Sample{70, 97});
    // The remainder of e / 20 picks the level and the quotient the depth, so no pair comes twice:
    // event 0 falls from 80 to 76, event 399 from 99 to 76.
    for (size_t e = 0; e < 400; ++e) {
        const int level = 80 + static_cast<int>(e % 20);
        const int depth = 4 + static_cast<int>(e / 20);
        for (size_t k = 0; k < 60; ++k) {
            // The clamp turns k into 0 up to second 30 and 10 from second 40 on, without going
            // below zero in unsigned arithmetic. With depth 4, second 35 gives 4 * 5 / 10 = 2 and
            // second 40 the full 4.
            const int fall = depth * static_cast<int>(std::clamp<size_t>(k, 30, 40) - 30) / 10;
            s[e * 60 + k].spo2 = static_cast<uint8_t>(level - fall);
        }
    }
    CSessionData record;
    FillSession(record, s);
    record.RunAnalysis(AnalysisCriteria());
    std::set<std::pair<int, int>> depths;
    for (const auto& [first, e] : record.Analysis().m_desatEvents)
        depths.emplace(e.startValue, e.endValue);
    // A condition of the test itself: if the analysis found fewer different pairs, the export
    // could write the values into the texts and this test would not notice.
    ASSERT_GT(depths.size(), 256u) << "more kinds of event than such a reader takes";
    SessionHeader header;
    header.SetStartTime("03/05/24 22:15:30");
    TempDir dir;
    wxString message;
    ASSERT_TRUE(ExportEdf(record, header, dir / "long.edf", message)) << message;
    // The last argument turns exceptions off, so output that is no JSON becomes a discarded value
    // and fails with the message below.
    const nlohmann::json info =
        nlohmann::json::parse(Output("save2gdf -JSON " + (dir / "long.edf") + " 2>/dev/null"), nullptr,
                              false);
    ASSERT_FALSE(info.is_discarded()) << "save2gdf refused the file";
    EXPECT_EQ(info["EVENT"].size(), EdfAnnotations(record).size());
}

// biosig's save2gdf: the header and events as JSON, the samples as CSV.
TEST_F(EdfExport, Save2gdfReadsBackSignalsRecordsSamplesStartAndAnnotations)
{
    const std::string path = Export("night.edf");
    const nlohmann::json info =
        nlohmann::json::parse(Output("save2gdf -JSON " + path + " 2>/dev/null"));
    // 3600 samples in 3600 records: each record holds one second.
    EXPECT_EQ(info["NumberOfRecords"], 3600);
    ASSERT_EQ(info["CHANNEL"].size(), 3u); // two signals and the annotations
    EXPECT_EQ(info["CHANNEL"][0]["Label"], "SpO2");
    EXPECT_EQ(info["CHANNEL"][0]["PhysicalUnit"], "%");
    EXPECT_EQ(info["CHANNEL"][1]["Label"], "Pulse");
    EXPECT_EQ(info["CHANNEL"][1]["PhysicalUnit"], "bpm");
    EXPECT_EQ(info["CHANNEL"][2]["Label"], "EDF Annotations");
    EXPECT_EQ(info["Patient"]["Gender"], "Female");
    // biosig turns the start into a fraction of a day and prints it back a few
    // microseconds early.
    EXPECT_EQ(info["StartOfRecording"].get<std::string>().substr(0, 16), "2024-03-05 22:15");
    const std::vector<EdfAnnotation> expected = EdfAnnotations(m_record);
    // The events are compared one by one by index, which relies on the reader keeping the order in
    // which they were written; the MNE test cannot do so.
    ASSERT_EQ(info["EVENT"].size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(info["EVENT"][i]["POS"].get<double>(), expected[i].onset);
        EXPECT_EQ(info["EVENT"][i]["DUR"].get<double>(), expected[i].duration);
        EXPECT_EQ(info["EVENT"][i]["Description"], expected[i].text);
    }

    // The command's own output is thrown away; what it did is judged from back.csv, read next.
    ASSERT_EQ(Output("save2gdf -CSV " + path + " " + (m_dir / "back.csv") + " >/dev/null 2>&1"),
              "");
    std::istringstream csv(ReadBytes(m_dir / "back.csv"));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "\"SpO2 [%]\",\"Pulse [bpm]\"");
    uint32_t i = 0;
    for (; std::getline(csv, line) && i < m_record.StoredCount(); ++i) {
        const Sample* s = m_record.SampleAt(i);
        ASSERT_EQ(line, std::to_string(s->spo2) + "," + std::to_string(s->pulse)) << "second " << i;
    }
    // Catches a file that ends early: the loop would stop with fewer seconds than the record has.
    EXPECT_EQ(i, m_record.StoredCount());
}

TEST_F(EdfExport, MneReadsBackSignalsRecordsSamplesStartAndAnnotations)
{
    const std::string path = Export("night.edf");
    // A helper script opens the file with MNE and prints what it found as JSON. Its path starts
    // from the test data folder, which the build must define as a string literal.
    const nlohmann::json got = nlohmann::json::parse(
        Output("/usr/bin/python3 " VELORA_TEST_DATA_DIR "/../support/read_edf_mne.py " + path));
    EXPECT_EQ(got["channels"], nlohmann::json({"SpO2", "Pulse"}));
    EXPECT_EQ(got["sfreq"], 1.0);
    EXPECT_EQ(got["records"], 3600);
    EXPECT_EQ(got["start"], "2024-03-05 22:15:30");
    // The first index is the signal and the second the second of the night; the size is asserted
    // before the loop goes through it.
    ASSERT_EQ(got["data"][0].size(), 3600u);
    for (uint32_t i = 0; i < m_record.StoredCount(); ++i) {
        const Sample* s = m_record.SampleAt(i);
        ASSERT_EQ(got["data"][0][i].get<double>(), s->spo2) << "second " << i;
        ASSERT_EQ(got["data"][1][i].get<double>(), s->pulse) << "second " << i;
    }
    // MNE orders annotations by onset alone: compare them as sets.
    std::set<std::tuple<double, double, std::string>> expected, read;
    for (const EdfAnnotation& a : EdfAnnotations(m_record))
        expected.emplace(a.onset, a.duration, a.text);
    for (const auto& a : got["annotations"])
        read.emplace(a[0].get<double>(), a[1].get<double>(), a[2].get<std::string>());
    EXPECT_EQ(read, expected);
}

TEST_F(EdfExport, OpensAgainWithTheSameSamplesStartAndPatient)
{
    const std::string path = Export("night.edf");
    wxFile file(path);
    SessionHeader header;
    CSessionData back;
    wxString message;
    ASSERT_TRUE(ImportEdf(file, header, back, AnalysisCriteria(), message)) << message;
    // The loop reads both records at the same index, so their lengths have to match first.
    ASSERT_EQ(back.StoredCount(), m_record.StoredCount());
    for (uint32_t i = 0; i < back.StoredCount(); ++i) {
        ASSERT_EQ(back.SampleAt(i)->spo2, m_record.SampleAt(i)->spo2) << i;
        ASSERT_EQ(back.SampleAt(i)->pulse, m_record.SampleAt(i)->pulse) << i;
    }
    EXPECT_EQ(header.StartTimeText(), "03/05/24 22:15:30");
    EXPECT_EQ(header.PatientNameText(), "Jane Doe");
    EXPECT_EQ(header.sex, 2);
    // The import runs its own analysis on the samples it read, with the same default criteria, and
    // must arrive at the same events.
    EXPECT_EQ(back.Analysis().m_desatEvents, m_record.Analysis().m_desatEvents);
}

TEST_F(EdfExport, ATargetThatCannotBeWrittenIsRefusedAndLeavesNothingBehind)
{
    // Each stream is a temporary that closes at the end of its statement, so the content is on
    // disk before an export is tried.
    std::ofstream{m_dir / "file"} << "not a folder";
    std::ofstream{m_dir / "kept.edf"} << "older export";
    struct Case
    {
        const char* why;
        std::string path;
        // What follows the path in the message. For /proc just the colon is checked, leaving the
        // system's wording open.
        const char* reason;
    };
    const Case cases[] = {
        {"a regular file where the folder should be", m_dir / "file/out.edf", ": Not a directory"},
        {"a folder of the kernel's", "/proc/out.edf", ": "},
        {"a folder that does not exist", m_dir / "missing/out.edf", ": No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        wxString message;
        EXPECT_FALSE(ExportEdf(m_record, m_header, c.path, message));
        EXPECT_EQ(message.ToStdString().rfind("Cannot write " + c.path + c.reason, 0), 0u)
            << message;
        EXPECT_FALSE(ExportCsv(m_record, c.path, message));
        EXPECT_EQ(message.ToStdString().rfind("Cannot write " + c.path + c.reason, 0), 0u)
            << message;
    }

    CSessionData empty;
    wxString message;
    EXPECT_FALSE(ExportEdf(empty, m_header, m_dir / "kept.edf", message));
    EXPECT_EQ(message, "Nothing to export: the session holds no samples.");
    // A session without samples is refused before the target is touched, so the older export
    // survives.
    EXPECT_EQ(ReadBytes(m_dir / "kept.edf"), "older export");

    wxArrayString files;
    // Hidden files are listed too, because a temporary file may have a name that starts with a
    // dot. The two expected are the ones made at the top of the test.
    wxDir::GetAllFiles(m_dir.Path(), &files, "", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 2u) << "no temporary file is left";
}

TEST_F(EdfExport, ReplacesAnEarlierExportWholeAndWritesTheSessionsCsv)
{
    std::ofstream{m_dir / "out.csv"} << "older";
    wxString message;
    ASSERT_TRUE(ExportCsv(m_record, m_dir / "out.csv", message)) << message;
    const std::string csv = ReadBytes(m_dir / "out.csv");
    // 36 characters are the header line (16), the first row with its line end (11) and the second
    // row without it (9).
    EXPECT_EQ(csv.substr(0, 36), "\"SPO2\",\"PULSE\"\r\n\"96\",\"70\"\r\n\"96\",\"70\"");
    wxArrayString files;
    wxDir::GetAllFiles(m_dir.Path(), &files, "", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u);
}

TEST(EdfStart, ComesFromTheSessionsStartText)
{
    struct Case
    {
        const char* why;
        const char* text;
        EdfStart start;
    };
    // Two-digit years split at 85: 84 becomes 2084 and 99 becomes 1999. A text that gives no valid
    // start yields the default EdfStart, the same as an empty one, so a bad start does not stop an
    // export.
    const Case cases[] = {
        {"a night of this century", "03/05/24 22:15:30", {2024, 3, 5, 22, 15, 30}},
        {"two-digit years from 85 are of the last century",
         "12/31/99 23:59:59",
         {1999, 12, 31, 23, 59, 59}},
        {"the last year EDF can carry", "01/02/84 00:00:00", {2084, 1, 2, 0, 0, 0}},
        {"no start known: EDF+'s convention", "", {}},
        {"a month 13 is no date", "13/01/24 10:00:00", {}},
        {"text after the time is no start text", "03/05/24 22:15:30x", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const EdfStart s = EdfStartOf(StartTime::Parse(c.text));
        // Put into vectors so that one comparison covers the six fields and a failure prints them.
        EXPECT_EQ(std::vector<int>({s.year, s.month, s.day, s.hour, s.minute, s.second}),
                  std::vector<int>({c.start.year, c.start.month, c.start.day, c.start.hour,
                                    c.start.minute, c.start.second}));
    }
}

// Spaces become underscores, since a space separates the parts of an EDF+ header field. Accented
// letters lose the accent, joined letters become two (Æ gives AE, ß gives ss), and a character
// without such a base becomes one question mark, however many bytes it takes in UTF-8.
TEST(EdfFieldText, IsPrintableAsciiWithoutSpacesAndLettersKeepTheirBase)
{
    EXPECT_EQ(EdfFieldText(wxString::FromUTF8("José Müller")), "Jose_Muller");
    EXPECT_EQ(EdfFieldText(wxString::FromUTF8("Łukasz Øster-Straße Æsir Œuvre")),
              "Lukasz_Oster-Strasse_AEsir_OEuvre");
    EXPECT_EQ(EdfFieldText(wxString::FromUTF8("Ζωή 3×4 ÿ")), "???_3?4_y");
    EXPECT_EQ(EdfFieldText(""), "");
}

} // namespace
