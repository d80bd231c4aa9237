/*
 * Runs the save path from samples in a record to the .velR and .csv files on disk, and the choice
 * of folders behind it. A save completes the header with count and start time, finds a free name,
 * writes both files and, if the folder fails, tries a fallback and tells the user once. The two
 * files belong together: a failure of one must leave neither. Tests swap the clock and message
 * sink, and use temporary folders and environment variables, all restored at the end of their
 * scope because they affect the whole process.
 */
#include "data/data_directory.h"
#include "data/device_frame.h"
#include "data/session_data.h"
#include "data/session_load.h"
#include "data/session_save.h"
#include "data/user_message.h"
#include "data/wall_clock.h"
#include "tests/data/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/utils.h>

namespace {

// 2024-03-05 14:20:00 UTC; the tests run with TZ=UTC.
constexpr int64_t kFixedNow = 1709648400;

// Samples enter as encoded device frames, so the record fills through the same decoder as in a
// recording.
void Store(CSessionData& record, uint8_t pulse, uint8_t spo2)
{
    DecodeFrame(record, EncodeFrame({pulse, spo2}));
}

// SpO2 comes before pulse in the CSV, while the session file stores pulse first. Sample{72, 98}
// gives "98","72" and a line end of CR and LF.
std::string CsvLine(const Sample& s)
{
    return "\"" + std::to_string(s.spo2) + "\",\"" + std::to_string(s.pulse) + "\"\r\n";
}

struct Message
{
    std::string text;
    std::string title;
};

// Gives each test a record with a start time and two samples, a header with some patient data, and
// an empty folder. The clock supplies the date 2024-03-05.
class SessionSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 0x8C is 0x80 + 12 and 0x1E is 30: the hour and minute that later appear in the start
        // time.
        m_record.DecodeFrame(0xF2, 0x8C, 0x1E); // 12:30
        Store(m_record, 72, 98);
        // A pulse above 127 needs the eighth bit, so losing that bit in the frame or the file
        // would change this sample.
        Store(m_record, 133, 96);
        m_header.SetPatientName("Smith");
        m_header.age = 54;
    }
    ScopedWallClock m_clock{[] { return kFixedNow; }};
    ScopedUserMessageSink m_sink{[this](const wxString& text, const wxString& title, long) {
        m_messages.push_back({text.ToStdString(), title.ToStdString()});
    }};

    // Without a fallback a failing folder ends the save, which the test of the cut-short save
    // relies on.
    SessionSaveResult Save(const wxString& name, const std::string& dir,
                           const std::string& fallback = "")
    {
        return SaveSessionFiles(m_record, m_header, name, dir, fallback);
    }

    CSessionData m_record;
    SessionHeader m_header;
    std::vector<Message> m_messages;
    TempDir m_dir;
};

// Sets an environment variable (null: unsets it) until the end of the scope.
class ScopedEnv
{
public:
    // The old value is read before the new one is set; m_had tells an unset variable from an empty
    // one, so the destructor can restore either state.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        m_had = wxGetEnv(m_name, &m_old);
        Set(value);
    }
    ~ScopedEnv() { m_had ? wxSetEnv(m_name, m_old) : wxUnsetEnv(m_name); }
    // Can be called again within the scope; the value to restore stays the one found by the
    // constructor.
    void Set(const char* value) { value ? wxSetEnv(m_name, value) : wxUnsetEnv(m_name); }

private:
    wxString m_name;
    wxString m_old;
    bool m_had = false;
};

const char kTwoSampleCsv[] = "\"SPO2\",\"PULSE\"\r\n\"98\",\"72\"\r\n\"96\",\"133\"\r\n";

} // namespace

TEST_F(SessionSave, WritesHeaderSamplesAndCsvUnderOneName)
{
    SessionSaveResult result = Save("Smith_201401021530", m_dir / "Data");

    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.sessionPath, m_dir / "Data/Smith_201401021530.velR");
    EXPECT_EQ(result.csvPath, m_dir / "Data/Smith_201401021530.csv");
    EXPECT_TRUE(m_messages.empty());

    // The patient's fields stay; the save adds the count and the start time, which
    // takes its date from the clock and its hour and minute from the device.
    EXPECT_EQ(m_header.sampleCount, 2u);
    EXPECT_EQ(m_header.StartTimeText(), "03/05/24 12:30:00");
    uint8_t header[SessionHeader::kSize];
    // Taken after the save, when the header already holds the count and start time that went into
    // the file.
    m_header.ToBytes(header);
    std::string expected(reinterpret_cast<const char*>(header), sizeof header);
    // The length is given so that the string takes exactly the four sample bytes, two per sample.
    expected += std::string("\x48\x62\x85\x60", 4); // pulse 72 SpO2 98, pulse 133 SpO2 96
    std::string written = ReadBytes(m_dir / "Data/Smith_201401021530.velR");
    EXPECT_EQ(written, expected);
    EXPECT_EQ(std::memcmp(written.data() + 40, "Smith\0", 6), 0);
    EXPECT_EQ(ReadBytes(m_dir / "Data/Smith_201401021530.csv"), kTwoSampleCsv);
}

TEST_F(SessionSave, ASavedSessionOpensAsItWasSaved)
{
    const wxString comments = wxString::FromUTF8("Caf\xC3\xA9 night");
    m_header.SetComments(comments);
    m_header.sex = 2;
    m_header.height = 180;
    // Pulse covers 40 to 239 and SpO2 the full seven bits, 0 to 127. With the two samples from
    // SetUp this makes the 5,002 expected below.
    for (int i = 0; i < 5000; ++i)
        Store(m_record, static_cast<uint8_t>(40 + i % 200), static_cast<uint8_t>(i % 128));
    SessionSaveResult saved = Save("Smith", m_dir.Path());
    ASSERT_EQ(saved.outcome, SaveOutcome::Saved);

    wxFile file(saved.sessionPath);
    SessionHeader header;
    CSessionData loaded;
    // The loader fills a new header and record, so what is compared can only have come from the
    // file.
    ASSERT_TRUE(LoadSessionFile(file, header, loaded, AnalysisCriteria()));
    EXPECT_EQ(header.sampleCount, 5002u);
    EXPECT_EQ(header.StartTimeText(), "03/05/24 12:30:00");
    EXPECT_EQ(header.PatientNameText(), "Smith");
    EXPECT_EQ(header.CommentsText(), comments);
    EXPECT_EQ(header.age, 54);
    EXPECT_EQ(header.sex, 2);
    EXPECT_EQ(header.height, 180);
    ASSERT_EQ(loaded.Count(), m_record.Count());
    for (uint32_t i = 0; i < loaded.Count(); ++i) {
        ASSERT_EQ(loaded.SampleAt(i)->pulse, m_record.SampleAt(i)->pulse) << i;
        ASSERT_EQ(loaded.SampleAt(i)->spo2, m_record.SampleAt(i)->spo2) << i;
    }
}

TEST_F(SessionSave, ASecondSaveOfTheSameNameGetsTheSuffixOnBothFiles)
{
    ASSERT_EQ(Save("Smith", m_dir.Path()).outcome, SaveOutcome::Saved);
    // Both paths are taken by now, and the fixed clock makes the suffix predictable.
    SessionSaveResult again = Save("Smith", m_dir.Path());

    ASSERT_EQ(again.outcome, SaveOutcome::Saved);
    EXPECT_EQ(again.sessionPath, m_dir / "Smith_new_at__20240305142000.velR");
    EXPECT_EQ(again.csvPath, m_dir / "Smith_new_at__20240305142000.csv");
    EXPECT_EQ(ReadBytes(again.csvPath.ToStdString()), kTwoSampleCsv);
    // The first pair must remain as it was; a later save may not write over it.
    EXPECT_EQ(ReadBytes(m_dir / "Smith.csv"), kTwoSampleCsv);
}

TEST_F(SessionSave, AWrappedRingIsWrittenOldestFirstInBothFiles)
{
    CSessionData record;
    // The new record gets a start time of its own, 0:00, before samples arrive.
    record.DecodeFrame(0xF2, 0x80, 0x00);
    // One sample more than the ring holds: the first is overwritten.
    for (uint32_t i = 0; i <= kSampleCapacity; ++i)
        Store(record, static_cast<uint8_t>(i % 251), static_cast<uint8_t>(i % 101));
    // Count goes on past the capacity and so tells how many samples were stored, not how many are
    // still held.
    ASSERT_EQ(record.Count(), kSampleCapacity + 1);

    SessionSaveResult result = SaveSessionFiles(record, m_header, "Wrapped", m_dir.Path(), "");
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);

    std::string session = ReadBytes(result.sessionPath.ToStdString());
    ASSERT_EQ(session.size(), SessionHeader::kSize + 2 * kSampleCapacity);
    // The header must announce what the file holds, so it gets the capacity and not Count().
    // Otherwise the length check of the loader would refuse the file.
    EXPECT_EQ(m_header.sampleCount, kSampleCapacity);
    std::string csv = ReadBytes(result.csvPath.ToStdString());
    std::string expectedCsv = "\"SPO2\",\"PULSE\"\r\n";
    // Starts at 1 because sample 0 was overwritten. The first pair in the file is therefore (1,
    // 1), at offset 344. The periods 251 and 101 differ, so a start at the wrong place in the ring
    // cannot match by chance.
    for (uint32_t i = 1; i <= kSampleCapacity; ++i) {
        Sample s{static_cast<uint8_t>(i % 251), static_cast<uint8_t>(i % 101)};
        size_t at = SessionHeader::kSize + 2 * (i - 1);
        ASSERT_EQ(static_cast<uint8_t>(session[at]), s.pulse) << "sample " << i;
        ASSERT_EQ(static_cast<uint8_t>(session[at + 1]), s.spo2) << "sample " << i;
        expectedCsv += CsvLine(s);
    }
    EXPECT_EQ(csv, expectedCsv);
}

TEST_F(SessionSave, NothingIsWrittenWithoutANameOrWithoutSamples)
{
    CSessionData empty;
    // This record has a start time but no samples, so the missing samples alone must stop the
    // save.
    empty.DecodeFrame(0xF2, 0x8C, 0x1E);
    EXPECT_EQ(Save("", m_dir / "Data").outcome, SaveOutcome::NothingToSave);
    EXPECT_EQ(SaveSessionFiles(empty, m_header, "Smith", m_dir / "Data", "").outcome,
              SaveOutcome::NothingToSave);

    // The check comes before any work on disk: not even the folder is created, and the header
    // keeps its count of 0.
    EXPECT_FALSE(wxFileName::Exists(m_dir / "Data"));
    EXPECT_EQ(m_header.sampleCount, 0u);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(SessionSave, AFailedSaveTellsWhyAndFallsBack)
{
    // Root writes through permission bits, so the failures are made of things that
    // cannot hold files at all.
    WriteBytes(m_dir / "NotAFolder", "x");
    struct Case
    {
        const char* why;
        std::string dataDir;
        std::string failedPath;
        std::string reason;
    };
    // The first two fail while the folder is being made and name the folder; the last fails on
    // creating the file and names that. Its reason is left empty, so only the path and the colon
    // after it are compared.
    const Case cases[] = {
        {"a regular file stands where the data folder should be", m_dir / "NotAFolder",
         m_dir / "NotAFolder", "Not a directory"},
        {"a data folder that cannot be created", "/proc/velora/Data", "/proc/velora/Data",
         "No such file or directory"},
        {"a folder that exists but takes no files", "/proc/self", "/proc/self/Smith.velR", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        m_messages.clear();
        // A new fallback for each case keeps the plain name "Smith" free there.
        TempDir fallback;
        // Neither level of the fallback path exists yet, so the save has to create both.
        SessionSaveResult result = Save("Smith", c.dataDir, fallback / "velora/Data");

        ASSERT_EQ(result.outcome, SaveOutcome::Saved);
        EXPECT_EQ(result.sessionPath, fallback / "velora/Data/Smith.velR");
        EXPECT_EQ(ReadBytes(fallback / "velora/Data/Smith.csv"), kTwoSampleCsv);
        // The header and two samples of 2 bytes each.
        EXPECT_EQ(ReadBytes(fallback / "velora/Data/Smith.velR").size(), SessionHeader::kSize + 4);
        // Failure and fallback are told in one message, not one for each attempt.
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].title, "Message");
        EXPECT_NE(m_messages[0].text.find("\"" + c.failedPath + "\": " + c.reason),
                  std::string::npos)
            << m_messages[0].text;
        EXPECT_NE(m_messages[0].text.find("saved as \"" + fallback / "velora/Data/Smith.velR" +
                                          "\" instead"),
                  std::string::npos)
            << m_messages[0].text;
    }
}

TEST_F(SessionSave, WhenNoFolderTakesTheFilesTheCallerMustKeepTheRecord)
{
    WriteBytes(m_dir / "NotAFolder", "x");
    // The fallback lies below a regular file, so it cannot be created either.
    SessionSaveResult result = Save("Smith", "/proc/velora/Data", m_dir / "NotAFolder/Data");

    EXPECT_EQ(result.outcome, SaveOutcome::Failed);
    ASSERT_EQ(m_messages.size(), 1u);
    const std::string& text = m_messages[0].text;
    // Both paths must be named, so that the user learns about each folder that was tried.
    EXPECT_NE(text.find("/proc/velora/Data"), std::string::npos) << text;
    EXPECT_NE(text.find(m_dir / "NotAFolder/Data"), std::string::npos) << text;
    EXPECT_NE(text.find("The session is not saved."), std::string::npos) << text;
}

TEST_F(SessionSave, ANameThatReachesAnotherFolderIsRefused)
{
    // Joined to the data folder this would reach m_dir/escaped.velR. The name is at fault and not
    // the folder, so the fallback is not tried either.
    SessionSaveResult result = Save("../escaped", m_dir / "Data", m_dir / "Fallback");

    EXPECT_EQ(result.outcome, SaveOutcome::Failed);
    EXPECT_FALSE(wxFileName::Exists(m_dir / "escaped.velR"));
    EXPECT_FALSE(wxFileName::Exists(m_dir / "Fallback"));
    ASSERT_EQ(m_messages.size(), 1u);
}

TEST(DataDirectory, FallbackFollowsXdgDataHome)
{
    struct Case
    {
        const char* why;
        const char* xdg; // null: unset
        const char* expected;
    };
    const Case cases[] = {
        {"an absolute XDG_DATA_HOME", "/srv/share", "/srv/share/velora/Data"},
        {"unset: the default under HOME", nullptr, "/home/u/.local/share/velora/Data"},
        {"empty counts as unset", "", "/home/u/.local/share/velora/Data"},
        {"a relative path is ignored", "share", "/home/u/.local/share/velora/Data"},
    };
    // Fixes the home folder, so the default path does not depend on who runs the tests.
    ScopedEnv home("HOME", "/home/u");
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Changes the variable between calls, which works only because the function reads the
        // environment each time.
        xdg.Set(c.xdg);
        EXPECT_EQ(FallbackDataDirectory(), c.expected);
    }
}

TEST(DataDirectory, DataInTheWorkingDirectoryUnlessItCannotBeMade)
{
    TempDir dir;
    wxString previous = wxGetCwd();
    // "Data" is a relative path, so the test must move the whole process into its own folder.
    ASSERT_TRUE(wxSetWorkingDirectory(dir.Path()));
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());

    // The call also creates the folder, as the next check shows.
    EXPECT_EQ(DataDirectory(), "Data");
    EXPECT_TRUE(wxFileName::DirExists(dir / "Data"));

    // Makes room for a regular file of the same name; with that in the way the folder cannot be
    // made, and the answer changes to the XDG path.
    wxFileName::Rmdir(dir / "Data");
    WriteBytes(dir / "Data", "not a folder");
    EXPECT_EQ(DataDirectory(), dir / "xdg/velora/Data");

    // Later tests in this process depend on the working directory, and the temporary folder is
    // about to go out of scope.
    wxSetWorkingDirectory(previous);
}

TEST(DataDirectory, AnInstalledProgramsFolderIsShared)
{
    struct Case
    {
        const char* folder;
        bool shared;
    };
    // The last folder name has to be exactly "bin": "/home/u/binaries" merely begins with it, and
    // a build or package folder has another name.
    const Case cases[] = {
        {"/usr/bin", true},
        {"/usr/local/bin", true},
        {"/home/u/.local/bin", true},
        {"/bin", true},
        {"/work/velora/build/release/app", false},
        {"/opt/velora", false},
        {"/home/u/binaries", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSharedProgramFolder(c.folder), c.shared) << c.folder;
    // The test program runs from its build folder, so it keeps "Data" as the program does
    // there; the installed tree's test checks the other side.
    EXPECT_FALSE(IsSharedProgramFolder(ExecutableFolder()));
    EXPECT_TRUE(ExecutableFolder().EndsWith("/tests/data"));
}

TEST_F(SessionSave, ASaveCutShortWritesNeitherFileAndARetryLeavesNoOrphans)
{
    // A file size limit lets the session file (344 + 200 bytes) through and stops
    // the CSV (some 1,200 bytes) half-way, as a disk that fills up would. The limit
    // holds in a child process only.
    for (int i = 0; i < 98; ++i)
        Store(m_record, 72, 98);
    const std::string dir = m_dir / "Data";
    // The second attempt shows that the first left nothing behind: a leftover file would take the
    // name, and the message would then speak of a suffixed path.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        pid_t pid = fork();
        if (pid == 0) {
            // The default action of this signal ends the process. Ignored, the write returns an
            // error that the save can handle.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{1000, 1000};
            setrlimit(RLIMIT_FSIZE, &limit);
            SessionSaveResult result = Save("Smith", dir);
            // The child has its own copy of m_messages, so what the user was told must be checked
            // here and passed on through the exit code.
            bool told = !m_messages.empty() &&
                        m_messages[0].text.find(dir + "/Smith.csv") != std::string::npos &&
                        m_messages[0].text.find("The session is not saved.") != std::string::npos;
            // Leaves at once without running destructors or the test framework's cleanup; a normal
            // exit from the scope could remove the temporary folder that the parent still uses.
            _exit(result.outcome == SaveOutcome::Failed && told ? 0 : 1);
        }
        int status = -1;
        waitpid(pid, &status, 0);
        // A child killed by a signal has no valid exit code, so a normal end is checked first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the save fails and says that nothing is saved";
        wxArrayString files;
        wxDir::GetAllFiles(dir, &files);
        EXPECT_EQ(files.size(), 0u) << "no session file is left without its CSV";
    }
    // Runs in the parent, which has no size limit, and so must succeed with both files.
    SessionSaveResult result = Save("Smith", dir);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.sessionPath, dir + "/Smith.velR") << "the retry takes the plain name";
    wxArrayString files;
    wxDir::GetAllFiles(dir, &files);
    EXPECT_EQ(files.size(), 2u);
}

TEST_F(SessionSave, ADownloadGoesToTheTemporaryFolderWhenNoDataFolderTakesIt)
{
    WriteBytes(m_dir / "NotAFolder", "x");
    TempDir temp;
    // The temporary folder is found through TMPDIR, so the test can aim it at a folder of its own
    // and later at one that fails.
    ScopedEnv tmpdir("TMPDIR", temp.Path().c_str());
    // Carries the names used so far from one recording of a download to the next, so it must live
    // through all the calls.
    DownloadNames names;
    SessionSaveResult result =
        SaveDownloadedRecording(m_record, m_header, "Smith", m_dir / "NotAFolder", names);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.sessionPath, temp / "Smith.velR");
    EXPECT_EQ(ReadBytes(temp / "Smith.csv"), kTwoSampleCsv);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("\"" + m_dir / "NotAFolder" + "\": Not a directory"),
              std::string::npos)
        << m_messages[0].text;
    EXPECT_NE(m_messages[0].text.find("saved as \"" + temp / "Smith.velR" + "\" instead"),
              std::string::npos)
        << m_messages[0].text;

    m_messages.clear();
    // Now both places are the same regular file, and the recording has nowhere to go.
    tmpdir.Set((m_dir / "NotAFolder").c_str());
    result = SaveDownloadedRecording(m_record, m_header, "Smith", m_dir / "NotAFolder", names);
    EXPECT_EQ(result.outcome, SaveOutcome::Failed);
    // Only the first, successful save is listed; the name is added after the files are written.
    EXPECT_EQ(names, DownloadNames{"Smith"}) << "a lost recording takes no name";
    ASSERT_EQ(m_messages.size(), 1u) << "one message names every path tried";
    EXPECT_NE(m_messages[0].text.find("The session is not saved: the recording is lost."),
              std::string::npos)
        << m_messages[0].text;

    // Each recording of the download has a name of its own, even in a folder where
    // no file has taken it.
    tmpdir.Set(temp.Path().c_str());
    // With the file gone the path can become a folder, and the third save no longer needs the
    // temporary one.
    ASSERT_TRUE(wxRemoveFile(m_dir / "NotAFolder"));
    result = SaveDownloadedRecording(m_record, m_header, "Smith", m_dir / "NotAFolder", names);
    // The new folder holds no "Smith", so the suffix comes from the names list alone.
    EXPECT_EQ(result.sessionPath, m_dir / "NotAFolder/Smith_new_at__20240305142000.velR");
    EXPECT_EQ(names, (DownloadNames{"Smith", "Smith_new_at__20240305142000"}));
}
