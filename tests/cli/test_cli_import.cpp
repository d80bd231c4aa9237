/*
 * Runs the real command-line program's import on byte streams built from oximeter frames and
 * checks its exit status, its printed paths and the files it saves. Header and Data encode single
 * frames, and the tests string them together into a raw file or feed them through a named pipe.
 * RunCli starts the program in a temporary folder and collects both output streams, after which
 * CheckPair compares a saved session file and its CSV twin with the expected samples. The two
 * live-stream tests use a pipe because they need the program running while data is still arriving.
 */
#include "data/device_frame.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "tests/data/temp_dir.h"
#include "tests/support/text_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/filename.h>

#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

struct CliRun
{
    // Stays -1 when the pipe cannot be made or the child is ended by a signal, so neither can pass
    // for a real exit code.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the real velora-cli in `cwd`, without a shell, so that every byte of every
// argument arrives as written.
CliRun RunCli(const std::vector<std::string>& args, const std::string& cwd)
{
    // Standard error goes to a file rather than a second pipe, so the parent has one stream to
    // drain and the child cannot block on the other.
    std::string errPath = cwd + "/.stderr";
    int out[2];
    if (pipe(out) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        // Opened before chdir, so that a relative `cwd` leads to the same file here as in the
        // parent's later ReadBytes.
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (chdir(cwd.c_str()) != 0 || err < 0)
            _exit(127);
        dup2(out[1], 1);
        dup2(err, 2);
        close(out[0]);
        // execv takes pointers to non-const char but does not write through them, and the strings
        // in `args` live on in the child's copy of memory until the program is replaced.
        std::vector<char*> argv{const_cast<char*>(VELORA_CLI), const_cast<char*>("import")};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(VELORA_CLI, argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and buffered output that the
        // child inherited from the test process.
        _exit(127);
    }
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the stream.
    close(out[1]);
    CliRun run;
    char buffer[4096];
    ssize_t n = 0;
    // Drained before waitpid: a child with more output than the pipe holds would block in write
    // while the parent waited for it to end.
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        run.out.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read once the child has been reaped, when its messages are complete, then removed so that
    // the folder keeps no trace of the helper.
    run.err = ReadBytes(errPath);
    std::remove(errPath.c_str());
    return run;
}

// The arguments come in the order pulse, SpO2, the reverse of the CSV columns: Data(72, 98) ends
// up as the row "98","72".
std::string Data(uint8_t pulse, uint8_t spo2)
{
    const DeviceFrame frame = EncodeFrame({pulse, spo2});
    return std::string(frame.begin(), frame.end());
}

// The streams below also use Header(0, 0) as the frame that closes a recording.
std::string Header(uint8_t hour, uint8_t minute)
{
    const DeviceFrame frame = EncodeHeaderFrame(hour, minute);
    return std::string(frame.begin(), frame.end());
}

// Two complete recordings and a third that the device broke off, with the debris
// of a noisy line between them.
std::string CapturedNight()
{
    std::string s;
    // The length is given because the noise holds a zero byte, at which a plain C string would
    // end.
    s += std::string("\x55\x00\xFF\xF0", 4); // noise, the last byte a false start
    s += Header(12, 30) + Data(72, 98) + Data(133, 96) + Data(0, 0) + Header(0, 0);
    s += Data(70, 97);                   // no header before it: ignored
    s += std::string("\x7F\xF2\x85", 3); // a header cut short
    s += Header(23, 5) + Data(255, 127) + Data(60, 95) + Header(0, 0);
    // No closing header follows. The end of the stream ends this recording, and its three samples
    // are still expected to be saved.
    s += Header(1, 45) + Data(64, 93) + Data(65, 94) + Data(66, 95);
    s += std::string("\xF1\x85", 2); // the link broke mid-frame
    return s;
}

struct Expected
{
    // Put into a regular expression after the date, so it must be the full "hh:mm:ss" text, with
    // seconds of 00 for a device header of hour and minute.
    std::string time;
    std::vector<Sample> samples; // pulse, spo2
};

void CheckPair(const std::string& sessionPath, const std::string& csvPath, const Expected& e)
{
    std::string session = ReadBytes(sessionPath);
    // Each sample takes two bytes after the header, so three samples make kSize + 6. This is an
    // ASSERT because the code below reads the header and indexes the samples without further
    // bounds checks.
    ASSERT_EQ(session.size(), SessionHeader::kSize + 2 * e.samples.size());
    SessionHeader h = SessionHeader::FromBytes(reinterpret_cast<const uint8_t*>(session.data()));
    EXPECT_EQ(h.headerSize, SessionHeader::kSize);
    EXPECT_EQ(h.sampleCount, e.samples.size());
    // The date is the day of the import; the time of day comes from the device.
    EXPECT_THAT(h.StartTimeText().ToStdString(),
                ::testing::MatchesRegex("[0-9][0-9]/[0-9][0-9]/[0-9][0-9] " + e.time));
    EXPECT_EQ(h.PatientNameText(), "Jane Doe");
    EXPECT_EQ(h.age, 54);
    EXPECT_EQ(h.height, 165);
    // The import checked here passes no --weight, and a value not given is stored as zero.
    EXPECT_EQ(h.weight, 0);
    EXPECT_EQ(h.sex, 2);
    EXPECT_EQ(h.CommentsText(), "snores");

    // The session file holds pulse before SpO2 and the CSV has them the other way round, so the
    // expected text is built by swapping each pair.
    std::string csv = "\"SPO2\",\"PULSE\"\r\n";
    for (size_t i = 0; i < e.samples.size(); ++i) {
        EXPECT_EQ(static_cast<uint8_t>(session[SessionHeader::kSize + 2 * i]), e.samples[i].pulse);
        EXPECT_EQ(static_cast<uint8_t>(session[SessionHeader::kSize + 2 * i + 1]),
                  e.samples[i].spo2);
        csv += "\"" + std::to_string(e.samples[i].spo2) + "\",\"" +
               std::to_string(e.samples[i].pulse) + "\"\r\n";
    }
    EXPECT_EQ(ReadBytes(csvPath), csv);
}

} // namespace

// One stream yields three recordings, and the program prints the session path and then the CSV
// path of each, which gives the six lines checked here.
TEST(CliImport, SavesEveryRecordingOfAStreamAsADownloadDoes)
{
    TempDir dir;
    WriteBytes(dir / "night.raw", CapturedNight());
    CliRun run =
        RunCli({"night.raw", "--name", "night", "--data-dir", dir / "out", "--patient", "Jane Doe",
                "--age", "54", "--sex", "female", "--height", "165", "--comments", "snores"},
               dir.Path());

    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    EXPECT_EQ(lines[0], dir / "out/night.velR");
    EXPECT_EQ(lines[1], dir / "out/night.csv");
    // Later recordings of the stream take the first name with the time of their save.
    std::smatch second, third;
    // The 14 digits are captured so that the CSV name on the following line can be required to
    // carry the same stamp as its session file.
    std::regex suffixed(dir / "out/night_new_at__([0-9]{14})\\.velR");
    ASSERT_TRUE(std::regex_match(lines[2], second, suffixed)) << lines[2];
    ASSERT_TRUE(std::regex_match(lines[4], third, suffixed)) << lines[4];
    EXPECT_EQ(lines[3], dir / "out/night_new_at__" + second[1].str() + ".csv");
    EXPECT_EQ(lines[5], dir / "out/night_new_at__" + third[1].str() + ".csv");
    // Stamps of equal width compare as text in the order of their digits. A strict less-than also
    // means that two saves may not share a stamp.
    EXPECT_LT(second[1].str(), third[1].str());

    CheckPair(lines[0], lines[1], {"12:30:00", {{72, 98}, {133, 96}, {0, 0}}});
    CheckPair(lines[2], lines[3], {"23:05:00", {{255, 127}, {60, 95}}});
    CheckPair(lines[4], lines[5], {"01:45:00", {{64, 93}, {65, 94}, {66, 95}}});
}

TEST(CliImport, WithoutADataDirItSavesIntoDataOfTheWorkingDirectory)
{
    TempDir dir;
    WriteBytes(dir / "one.raw", Header(12, 30) + Data(72, 98));
    CliRun run = RunCli({"one.raw", "--name", "Smith_201401021530"}, dir.Path());

    ASSERT_EQ(run.status, 0) << run.err;
    // The printed paths stay relative, since the program resolves "Data" against the folder RunCli
    // changed into.
    EXPECT_EQ(run.out, "Data/Smith_201401021530.velR\nData/Smith_201401021530.csv\n");
    EXPECT_EQ(ReadBytes(dir / "Data/Smith_201401021530.csv"),
              "\"SPO2\",\"PULSE\"\r\n\"98\",\"72\"\r\n");
}

TEST(CliImport, UsageErrorsExitWith2AndWriteNothing)
{
    struct Case
    {
        const char* why;
        std::vector<std::string> args;
    };
    // The recording itself is valid in each case, so only the arguments can cause the refusal. For
    // the long name, 228 letters plus "_new_at__" (9), 14 digits and ".velR" (5) make 256 bytes,
    // one more than a Linux file name may have.
    const Case cases[] = {
        {"a name with a folder", {"--name", "a/b"}},
        {"a name with a Windows separator", {"--name", "a\\b"}},
        {"the folder above", {"--name", ".."}},
        {"this folder", {"--name", "."}},
        {"a control character", {"--name", "a\tb"}},
        {"an empty name", {"--name", ""}},
        {"a name too long for the suffix of a second save", {"--name", std::string(228, 'a')}},
        {"no name", {}},
        {"age zero", {"--name", "x", "--age", "0"}},
        {"height with letters", {"--name", "x", "--height", "12a"}},
        {"negative weight", {"--name", "x", "--weight", "-5"}},
        {"a sex the header cannot hold", {"--name", "x", "--sex", "other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        WriteBytes(dir / "one.raw", Header(12, 30) + Data(72, 98));
        std::vector<std::string> args{"one.raw", "--data-dir", dir / "out"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun run = RunCli(args, dir.Path());
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        // The output folder must not even be created, so the arguments have to be checked before
        // the disk is touched.
        EXPECT_FALSE(wxFileName::Exists(dir / "out"));
    }
}

TEST(CliImport, AFileThatCannotBeReadOrSavedExitsWith1)
{
    TempDir dir;
    WriteBytes(dir / "one.raw", Header(12, 30) + Data(72, 98));
    // An ordinary file, later passed as the data folder so that saving below it fails with "Not a
    // directory".
    WriteBytes(dir / "file", "x");

    CliRun missing = RunCli({"missing.raw", "--name", "x", "--data-dir", dir / "out"}, dir.Path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, ::testing::HasSubstr("missing.raw"));

    // A named folder is used as it is, with no fallback to another one.
    CliRun blocked = RunCli({"one.raw", "--name", "x", "--data-dir", dir / "file"}, dir.Path());
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.out, "");
    EXPECT_THAT(blocked.err, ::testing::HasSubstr(dir / "file"));
    EXPECT_THAT(blocked.err, ::testing::HasSubstr("Not a directory"));
}

TEST(CliImport, AStreamIsSavedRecordingByRecordingAsItIsRead)
{
    // A capture still being written: the first recording is on disk before the
    // writer has finished, so the stream is not read whole first.
    TempDir dir;
    const std::string fifo = dir / "live.raw";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    bool savedWhileOpen = false;
    // Opening a named pipe blocks until its other end is opened too, and RunCli returns only when
    // the program ends, so the writer needs its own thread, started first.
    std::thread writer([&] {
        std::ofstream out(fifo, std::ios::binary);
        out << Header(22, 41) << Data(72, 98) << Header(0, 0) << std::flush;
        // Waits at most about 20 seconds (1000 times 20 ms). If the file never appears, the writer
        // still finishes and closes the pipe, so the test fails instead of hanging.
        for (int i = 0; i < 1000 && !savedWhileOpen; ++i) {
            savedWhileOpen = wxFileName::FileExists(dir / "out/x.csv");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The second recording has no closing header; it ends when `out` is destroyed and the pipe
        // reaches its end.
        out << Header(5, 6) << Data(80, 97);
    });
    CliRun run = RunCli({fifo, "--name", "x", "--data-dir", dir / "out"}, dir.Path());
    // The join must come before `savedWhileOpen` is read, as the flag is a plain bool written by
    // the other thread.
    writer.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(savedWhileOpen);
    EXPECT_EQ(Lines(run.out).size(), 4u);
}

TEST(CliImport, AStreamWithoutARecordingSaysSoAndExitsWith1)
{
    struct Case
    {
        const char* why;
        std::string stream;
    };
    const Case cases[] = {
        {"an empty file", ""},
        {"noise only", std::string("\x55\x00\xFF\x10\x20", 5)},
        {"samples without the header that starts a recording", Data(72, 98) + Data(73, 97)},
        {"a header and nothing after it", Header(22, 41)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        WriteBytes(dir / "none.raw", c.stream);
        CliRun run = RunCli({"none.raw", "--name", "x", "--data-dir", dir / "out"}, dir.Path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "velora-cli import: no recording found in \"none.raw\": it holds no "
                           "header frame of the oximeter followed by samples.\n");
        EXPECT_FALSE(wxFileName::Exists(dir / "out/x.velR"));
    }
}

// Forks by hand instead of using RunCli, because the parent must feed the pipe and send the signal
// while the program is still running.
TEST(CliImport, AStopSignalSavesWhatArrivedAndSaysSo)
{
    for (const int stop : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(stop);
        TempDir dir;
        const std::string fifo = dir / "live.raw";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const pid_t child = fork();
        if (child == 0) {
            const int out = open((dir / ".stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open((dir / ".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
                _exit(127);
            const std::string outDir = dir / "out";
            execl(VELORA_CLI, VELORA_CLI, "import", fifo.c_str(), "--name", "x", "--data-dir",
                  outDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The recording in progress: no end header, and the writer stays.
        const int writer = open(fifo.c_str(), O_WRONLY);
        // The open above returned only after the child had opened the pipe for reading, so the
        // program is already at its input here.
        ASSERT_GE(writer, 0);
        const std::string sent = Header(3, 4) + Data(61, 95) + Data(62, 96) + Data(63, 97);
        ASSERT_EQ(write(writer, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
        // Starts above zero so that the loop runs at least once; FIONREAD then gives the bytes the
        // child has not yet taken out of the pipe.
        int unread = 1;
        for (int i = 0; i < 500 && unread > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_EQ(ioctl(writer, FIONREAD, &unread), 0);
        }
        // An empty pipe shows that the bytes were read, not that they were processed, so the
        // program gets a little more time before the signal.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(child, stop);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Closed only after the child has ended. Closing earlier would end the stream, and the
        // program could finish without the signal having any part in it.
        close(writer);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(ReadBytes(dir / ".stderr"), std::string("velora-cli import: stopped by ") +
                                                  (stop == SIGINT ? "SIGINT" : "SIGTERM") +
                                                  "; what arrived until then is saved.\n");
        EXPECT_EQ(ReadBytes(dir / ".stdout"), dir / "out/x.velR\n" + dir / "out/x.csv\n");
        EXPECT_EQ(ReadBytes(dir / "out/x.csv"),
                  "\"SPO2\",\"PULSE\"\r\n\"95\",\"61\"\r\n\"96\",\"62\"\r\n\"97\",\"63\"\r\n");
    }
}
