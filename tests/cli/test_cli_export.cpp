/*
 * Runs velora-cli export on a session file of known shallow dips and checks what it writes. EDF
 * output is read back through EDFlib to count the desaturations and artifact marks, while CSV
 * output is compared with the text made from the same samples in memory. The EDF is also fed back
 * in as input, and targets that cannot be written must leave no file behind.
 */
#include "data/csv_export.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "tests/data/temp_dir.h"
#include "tests/support/cli_run.h"
#include "tests/support/edf_test_file.h"
#include "tests/support/session_builder.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

namespace {

// Ten minutes at SpO2 96 with a fall of 3 points over 11 s every two minutes: an
// event only when the least drop is 3 rather than the initial 4.
std::vector<Sample> ShallowDips()
{
    std::vector<Sample> s(600, Sample{70, 96});
    // The dips start at 30, 150, 270, 390 and 510; the next would be at 630, past the end, so
    // there are five.
    for (size_t start = 30; start + 20 < s.size(); start += 120) {
        // Integer division makes the steps: 96 for k up to 4, 95 from 5, 94 from 10 and 93 at 15,
        // after which the level is 96 again. The 11 samples from k = 5 to 15 lie below the
        // baseline.
        for (int k = 0; k <= 15; ++k)
            s[start + k].spo2 = static_cast<uint8_t>(96 - k / 5);
    }
    return s;
}

std::string SessionFile(const TempDir& dir, const std::vector<Sample>& samples)
{
    SessionHeader header = HeaderFor(samples);
    header.SetStartTime("03/05/24 22:15:30");
    WriteBytes(dir / "night.velR", SessionFileBytes(header, samples));
    return dir / "night.velR";
}

struct Annotation
{
    double onset, duration;
    std::string text;
};

// The annotations as EDFlib reads them back.
std::vector<Annotation> ReadAnnotations(const std::string& path)
{
    std::vector<Annotation> out;
    edf_hdr_struct hdr;
    // A file that EDFlib can't open gives an empty list.
    if (edfopen_file_readonly(path.c_str(), &hdr, EDFLIB_READ_ALL_ANNOTATIONS) != 0)
        return out;
    for (long long i = 0; i < hdr.annotations_in_file; ++i) {
        edf_annotation_struct a;
        edf_get_annotation(hdr.handle, static_cast<int>(i), &a);
        // EDFlib counts time in units of 100 ns, so 1e7 of them make a second.
        out.push_back({a.onset / 1e7, a.duration_l / 1e7, a.annotation});
    }
    edfclose_file(hdr.handle);
    return out;
}

size_t CountStartingWith(const std::vector<Annotation>& all, const std::string& text)
{
    return std::count_if(all.begin(), all.end(),
                         [&](const Annotation& a) { return a.text.rfind(text, 0) == 0; });
}

TEST(CliExport, WritesEdfWithTheCriteriaAndMarksGiven)
{
    TempDir dir;
    const std::string session = SessionFile(dir, ShallowDips());
    CliRun plain = RunCli({"export", session, "--edf", dir / "plain.edf"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // With the initial criteria a drop of 3 is too small, so none of the five dips may be marked.
    EXPECT_EQ(CountStartingWith(ReadAnnotations(dir / "plain.edf"), "SpO2 desaturation"), 0u);

    // A mark is start:duration in seconds. 100:20 lies between the dips at 30 and 150 and touches
    // neither, while 400:5 falls inside the one that runs from 390 to 405.
    CliRun run = RunCli({"export", session, "--edf", dir / "marked.edf", "--desat-drop", "3",
                         "--mark", "100:20", "--mark", "400:5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::vector<Annotation> a = ReadAnnotations(dir / "marked.edf");
    // Five dips, but the mark at 400 cuts through the one from 390.
    EXPECT_EQ(CountStartingWith(a, "SpO2 desaturation"), 4u);
    ASSERT_EQ(CountStartingWith(a, "Artifact"), 2u);
    const auto artifact =
        std::find_if(a.begin(), a.end(), [](const Annotation& x) { return x.text == "Artifact"; });
    EXPECT_EQ(artifact->onset, 100);
    EXPECT_EQ(artifact->duration, 20);
}

TEST(CliExport, WritesTheSessionsCsvAndOpensEdfRecordings)
{
    TempDir dir;
    const std::vector<Sample> samples = ShallowDips();
    const std::string session = SessionFile(dir, samples);
    CliRun run = RunCli({"export", session, "--csv", dir / "night.csv", "--edf", dir / "n.edf"});
    ASSERT_EQ(run.status, 0) << run.err;
    CSessionData record;
    // The expected text comes from the samples directly, without going through the session file.
    FillSession(record, samples);
    EXPECT_EQ(ReadBytes(dir / "night.csv"), CsvText(record));

    // The EDF just written opens as a recording of its own, in every command.
    CliRun again = RunCli({"export", dir / "n.edf", "--csv", dir / "again.csv"});
    ASSERT_EQ(again.status, 0) << again.err;
    // Equal text means that the samples and the start time survive the way through EDF.
    EXPECT_EQ(ReadBytes(dir / "again.csv"), CsvText(record));
    CliRun stats = RunCli({"stats", dir / "n.edf"});
    ASSERT_EQ(stats.status, 0) << stats.err;
    EXPECT_NE(stats.out.find("Recording Date(mm/dd/yy): 03/05/24  Time: 22:15:30"),
              std::string::npos)
        << stats.out;
}

TEST(CliExport, RefusesATargetThatCannotBeWrittenAndLeavesNothingBehind)
{
    TempDir dir;
    const std::string session = SessionFile(dir, ShallowDips());
    // A regular file used as a folder makes the open fail even for root, whom permission bits
    // would not stop. The temporary stream closes at the end of the statement, so the file exists
    // before the runs.
    std::ofstream{dir / "file"} << "a file where a folder should be";
    for (const char* option : {"--edf", "--csv"}) {
        SCOPED_TRACE(option);
        CliRun run = RunCli({"export", session, option, dir / "file/out"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  "velora-cli: Cannot write " + (dir / "file/out") + ": Not a directory\n");
    }
    wxArrayString files;
    // Hidden files are listed too, so a leftover temporary file with a dot name would be counted.
    // The two expected are the session and the blocking file.
    wxDir::GetAllFiles(dir.Path(), &files, "", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 2u);

    CliRun none = RunCli({"export", session});
    // Status 2 marks a wrong command line, as against 1 for a target that could not be written.
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--edf or --csv is required"), std::string::npos) << none.err;
}

} // namespace
