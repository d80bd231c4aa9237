/*
 * Checks where the export, report and plot commands of the real program put their output and what
 * remains when they refuse or fail. The fixture writes one generated night into a temporary folder
 * and keeps its bytes, so a test can show that the recording is untouched and, through Entries,
 * that no stray file was left. Normal runs go through RunCli. Runs that must hit a file size limit
 * use a helper here that sets the limit in the child before starting the program.
 */
#include "data/csv_export.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "tests/data/temp_dir.h"
#include "tests/support/cli_run.h"
#include "tests/support/session_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<Sample> Night()
{
    std::vector<Sample> s(3600, Sample{70, 96});
    // Six dips, at 300, 900 and so on up to 3300, each 20 samples long. k / 3 is integer division
    // and runs from 0 to 6, so SpO2 steps from 96 down to 90; the last dip ends at 3319, inside
    // the 3600 samples.
    for (size_t i = 300; i < 3600; i += 600)
        for (size_t k = 0; k < 20; ++k)
            s[i + k].spo2 = static_cast<uint8_t>(96 - k / 3);
    return s;
}

class CliOutputs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SessionHeader header = HeaderFor(Night());
        header.SetStartTime("03/05/24 22:15:30");
        const std::vector<uint8_t> bytes = SessionFileBytes(header, Night());
        // Kept in memory as the reference for later comparison with the file on disk.
        m_bytes.assign(bytes.begin(), bytes.end());
        WriteBytes(m_night, m_bytes);
    }

    // Returns a set because a directory is read in no fixed order; comparing whole sets also
    // reveals leftover temporary files.
    std::set<std::string> Entries() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    TempDir m_dir;
    // Built from `m_dir`, which therefore has to be declared before it.
    std::string m_night = m_dir / "night.velR";
    std::string m_bytes;
};

bool IsLink(const std::string& path)
{
    struct stat info;
    // lstat looks at the link itself where stat would follow it. A missing path gives false, so
    // this also fails a test whose link was deleted.
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// velora-cli run with a limit on the size of the files it writes, as `ulimit -f` sets
// it, and SIGXFSZ left as the shell leaves it.
CliRun RunCliWithFileSizeLimit(const std::vector<std::string>& args, rlim_t bytes)
{
    const std::string outPath = TempPath("limited.out");
    const std::string errPath = TempPath("limited.err");
    // Prepared before the fork, so the child only has to redirect its output, set the limit and
    // start the program.
    CliArguments arguments(args);
    const pid_t child = fork();
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Both the soft and the hard limit are set, so an unprivileged program cannot raise its
        // own again. The limit also covers the two files that take its output, which leaves room
        // for short messages only.
        const rlimit limit{bytes, bytes};
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(127);
        // An ignored signal stays ignored across execv, so the default is set explicitly. That
        // default ends the process, and the program has to deal with the signal itself to report
        // an error.
        signal(SIGXFSZ, SIG_DFL);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execv(VELORA_CLI, arguments.Argv());
        _exit(127);
    }
    CliRun run;
    int waited = 0;
    // A signal gives 128 plus its number, as a shell reports it: 137 for SIGKILL (9). Such an end
    // cannot be mistaken for the status 1 that the tests expect.
    if (waitpid(child, &waited, 0) == child)
        run.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited);
    run.out = ReadText(outPath);
    run.err = ReadText(errPath);
    return run;
}

TEST_F(CliOutputs, AnOutputThatWouldDestroyTheInputOrAnotherOutputIsRefused)
{
    // The target is relative and is resolved from the folder of the link, so it leads to the
    // fixture's recording.
    ASSERT_EQ(::symlink("night.velR", (m_dir / "link.velR").c_str()), 0);
    struct Case
    {
        const char* why;
        std::vector<std::string> args;
        std::string message;
    };
    const std::string night = "\"" + m_night + "\"";
    const std::string link = "\"" + (m_dir / "link.velR") + "\"";
    // The clash must be found by the file a name leads to and not by its spelling, so a link
    // appears once as the output and once as the input.
    const Case cases[] = {
        {"the CSV over the recording",
         {"export", m_night, "--csv", m_night},
         "velora-cli export: --csv " + night +
             " is the recording being read; writing it would destroy it. Nothing was written.\n"},
        {"through a link",
         {"export", m_night, "--edf", m_dir / "link.velR"},
         "velora-cli export: --edf " + link +
             " is the recording being read; writing it would destroy it. Nothing was written.\n"},
        {"read through the link",
         {"report", m_dir / "link.velR", "--type", "summary", "--out", m_night},
         "velora-cli report: --out " + night +
             " is the recording being read; writing it would destroy it. Nothing was written.\n"},
        {"two outputs of one name",
         {"export", m_night, "--edf", m_dir / "both", "--csv", m_dir / "both"},
         "velora-cli export: --edf and --csv name one file, \"" + (m_dir / "both") +
             "\". Nothing was written.\n"},
        {"two outputs on standard output",
         {"export", m_night, "--edf", "-", "--csv", "-"},
         "velora-cli export: --edf and --csv name one file, standard output. Nothing was "
         "written.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
        // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
        EXPECT_TRUE(ReadBytes(m_night) == m_bytes) << "the recording is whole";
        EXPECT_TRUE(IsLink(m_dir / "link.velR"));
        // "both" must not appear either: the refusal comes before any output is created.
        EXPECT_EQ(Entries(), (std::set<std::string>{"night.velR", "link.velR"}));
    }
}

// Input and output are the same missing path. The missing file has to be reported, not the warning
// about destroying a recording that does not exist.
TEST_F(CliOutputs, AMissingInputIsToldAsMissingEvenWhenAnOutputNamesIt)
{
    const CliRun run = RunCli({"export", m_dir / "none.velR", "--csv", m_dir / "none.velR"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("none.velR"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("destroy"), std::string::npos) << run.err;
    EXPECT_EQ(Entries(), (std::set<std::string>{"night.velR"}));
}

TEST_F(CliOutputs, EachOutputGoesWhereItsNameLeads)
{
    CSessionData record;
    FillSession(record, Night());
    // The CSV reference is made in this process from the same samples, independently of the
    // program's run, while the EDF+ reference is the file written by the first export.
    const std::string csv = CsvText(record);
    const CliRun toFile = RunCli({"export", m_night, "--edf", m_dir / "night.edf"});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    const std::string edf = ReadBytes(m_dir / "night.edf");

    // Standard output, by "-" and by a name of its descriptor (not /dev/stdout itself,
    // which a faulty run as root would replace for the whole machine).
    const CliRun edfOut = RunCli({"export", m_night, "--edf", "-"});
    EXPECT_EQ(edfOut.status, 0) << edfOut.err;
    EXPECT_TRUE(edfOut.out == edf) << "standard output holds the EDF+ file";
    const CliRun csvOut = RunCli({"export", m_night, "--csv", "/dev/fd/1"});
    EXPECT_EQ(csvOut.status, 0) << csvOut.err;
    EXPECT_TRUE(csvOut.out == csv) << "standard output holds the CSV file";
    const CliRun pdfOut = RunCli({"report", m_night, "--type", "summary", "--out", "-"});
    EXPECT_EQ(pdfOut.status, 0) << pdfOut.err;
    EXPECT_EQ(pdfOut.out.substr(0, 5), "%PDF-");
    const CliRun pngOut = RunCli({"plot", m_night, "--out", "-", "--size", "200x100"}, true);
    EXPECT_EQ(pngOut.status, 0) << pngOut.err;
    // A PNG file starts with the byte 0x89, so its readable letters begin at index 1.
    EXPECT_EQ(pngOut.out.substr(1, 3), "PNG");

    // A link is written through and stays.
    WriteBytes(m_dir / "older.csv", "an older export");
    ASSERT_EQ(::symlink("older.csv", (m_dir / "latest.csv").c_str()), 0);
    const CliRun throughLink = RunCli({"export", m_night, "--csv", m_dir / "latest.csv"});
    EXPECT_EQ(throughLink.status, 0) << throughLink.err;
    // Writing a new file and renaming it over the name would replace the link, so the target has
    // to be resolved first.
    EXPECT_TRUE(IsLink(m_dir / "latest.csv"));
    EXPECT_TRUE(ReadBytes(m_dir / "older.csv") == csv) << "the link's file holds the CSV file";

    // A pipe is written into, and whoever reads it gets the whole file.
    ASSERT_EQ(::mkfifo((m_dir / "pipe").c_str(), 0600), 0);
    std::string piped;
    // Started before the export because opening a named pipe for writing waits for a reader, and
    // RunCli does not return until the program has ended.
    std::thread reader([&] { piped = ReadBytes(m_dir / "pipe"); });
    const CliRun intoPipe = RunCli({"export", m_night, "--edf", m_dir / "pipe"});
    // Joined before `piped` is read, since the thread fills it.
    reader.join();
    EXPECT_EQ(intoPipe.status, 0) << intoPipe.err;
    EXPECT_TRUE(piped == edf) << "the reader got the EDF+ file";
    struct stat info;
    ASSERT_EQ(::lstat((m_dir / "pipe").c_str(), &info), 0);
    // Still a pipe afterwards, so the program wrote into it and did not put a regular file in its
    // place.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    // A folder is no file to write.
    ::mkdir((m_dir / "folder.csv").c_str(), 0700);
    const CliRun folder = RunCli({"export", m_night, "--csv", m_dir / "folder.csv"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err,
              "velora-cli: Cannot write " + (m_dir / "folder.csv") + ": Is a directory\n");
}

TEST_F(CliOutputs, AFailedWriteExitsWith1WithItsTrueReasonAndLeavesNothing)
{
    // A full device, reached through a link so that nothing in /dev is at stake.
    ASSERT_EQ(::symlink("/dev/full", (m_dir / "full.edf").c_str()), 0);
    const CliRun full = RunCli({"export", m_night, "--edf", m_dir / "full.edf"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err,
              "velora-cli: Cannot write " + (m_dir / "full.edf") + ": No space left on device\n");
    EXPECT_TRUE(IsLink(m_dir / "full.edf"));

    // Past the size a file may have: the file is too large, whichever writer.
    struct Case
    {
        const char* why;
        std::vector<std::string> args;
        std::string message;
    };
    const std::string out = m_dir / "out";
    const std::string tooLarge = "Cannot write " + out + ": File too large\n";
    const Case cases[] = {
        {"EDF+", {"export", m_night, "--edf", out}, "velora-cli: " + tooLarge},
        {"CSV", {"export", m_night, "--csv", out}, "velora-cli: " + tooLarge},
        {"PDF", {"report", m_night, "--type", "oximetry", "--out", out}, "velora-cli: " + tooLarge},
        {"PNG",
         {"plot", m_night, "--out", out + ".png"},
         "velora-cli plot: Cannot write " + out + ".png: File too large\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The limit must lie below the size of each output. The CSV alone has 3600 rows of 11
        // bytes, such as "96","70" with its line end, and a 16-byte heading: 39616 bytes against
        // 4096.
        const CliRun run = RunCliWithFileSizeLimit(c.args, 4096);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
    }
    // Only the recording and the link from the first part remain, so a partly written output has
    // to be removed after the failure.
    EXPECT_EQ(Entries(), (std::set<std::string>{"night.velR", "full.edf"}))
        << "neither the file nor a temporary one is left";
}

} // namespace
