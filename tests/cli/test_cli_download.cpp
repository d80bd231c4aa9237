/*
 * Runs the real velora-cli download as a child process against a fake serial port and checks the
 * files, messages and exit status it leaves. Each test that sends data starts the child, waits
 * until it holds the port, and only then writes encoded recordings to the terminal's master side.
 * The download then ends by silence, a hang-up or a signal, and the saved samples are compared
 * with the same pulse pattern that was sent. Two further tests cover ports that cannot be opened.
 */
#include "data/device_frame.h"
#include "tests/data/temp_dir.h"
#include "tests/device/fake_devices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// velora-cli download running in the background, its output kept in files.
class Download
{
public:
    // `asNobody`: run by the unprivileged user "nobody" rather than root, whom no
    // permission bits stop.
    Download(const std::vector<std::string>& args, const std::string& cwd, bool asNobody = false)
        : m_cwd(cwd)
    {
        // The parent returns at once with the pid, so a test can feed the port while the child
        // runs. The child never returns from here: it becomes velora-cli or exits with 127.
        m_pid = fork();
        if (m_pid == 0) {
            // Opened before the change of user, so that the child can write its output even where
            // nobody could not create a file.
            int out = open((cwd + "/.stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int err = open((cwd + "/.stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (chdir(cwd.c_str()) != 0 || out < 0 || err < 0)
                _exit(127);
            const uid_t nobody = 65534;
            // The groups must go before the user: once setuid has given up root, the process may
            // no longer change them. Supplementary groups are cleared because one of them could
            // still grant access to the port.
            if (asNobody &&
                (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
                _exit(127);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<char*> argv{const_cast<char*>(VELORA_CLI), const_cast<char*>("download")};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            execv(VELORA_CLI, argv.data());
            _exit(127);
        }
    }
    ~Download()
    {
        // A negative status means the child has not been reaped, so the pid is still its own.
        // After a successful Wait the number could belong to another process and must not be
        // signalled.
        if (m_pid > 0 && m_status < 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    // The exit status, or -1 when it did not end in time.
    int Wait()
    {
        const auto limit = std::chrono::steady_clock::now() + kGenerousBound;
        while (m_status < 0 && std::chrono::steady_clock::now() < limit) {
            int status = 0;
            // WNOHANG makes this a poll, so a child that hangs can't block the test. Death by a
            // signal is stored as 128, which keeps it apart from -1, still running, and from the
            // statuses the tests expect.
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return m_status;
    }
    void Signal(int signal) { kill(m_pid, signal); }
    std::string Out() const { return ReadBytes(m_cwd + "/.stdout"); }
    std::string Err() const { return ReadBytes(m_cwd + "/.stderr"); }

private:
    std::string m_cwd;
    pid_t m_pid = -1;
    // Negative until the child is reaped; both Wait and the destructor decide by it.
    int m_status = -1;
};

class CliDownload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_device = &m_devices.AddPort(1);
        // A slave opened once and closed makes the master report a hang-up until
        // the download opens the port.
        int slave = open(m_device->SlavePath().c_str(), O_RDWR | O_NOCTTY);
        close(slave);
    }

    // Waits until the download holds the port and has discarded what it held.
    void WaitUntilOpened(int master)
    {
        const auto limit = std::chrono::steady_clock::now() + kGenerousBound;
        for (;;) {
            // No events are requested because poll reports POLLHUP regardless. The hang-up
            // disappears once the child has the slave side open.
            pollfd fd{master, 0, 0};
            ASSERT_GE(poll(&fd, 1, 0), 0);
            if ((fd.revents & POLLHUP) == 0)
                break;
            ASSERT_LT(std::chrono::steady_clock::now(), limit);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The open can be seen from the master but the discard after it can't, so a fixed pause
        // covers it. Bytes sent too early could be thrown away with the old input.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    TempDir m_dir;
    FakeDevices m_devices;
    FakeTerminal* m_device = nullptr;
};

std::vector<unsigned char> Recording(unsigned char hour, unsigned char minute, int samples,
                                     bool ended)
{
    std::vector<Sample> pulses;
    // The pulse climbs from 60 to 119 and starts again at 60 with sample 60, so a lost or doubled
    // sample shifts the pattern. SpO2 stays at 97.
    for (int i = 0; i < samples; ++i)
        pulses.push_back({static_cast<uint8_t>(60 + i % 60), 97});
    return EncodeRecording(hour, minute, pulses, ended);
}

std::string SavedSamples(const std::string& path)
{
    // Skips the 344 bytes of the header. A shorter file makes substr throw, which fails the test.
    return ReadBytes(path).substr(344);
}

std::string ExpectedSamples(int samples)
{
    std::string bytes;
    // Two bytes a sample, pulse first and then SpO2, where 0x61 is 97. Sample 0 is 60, 97 and
    // sample 61 is 61, 97.
    for (int i = 0; i < samples; ++i)
        bytes += std::string{static_cast<char>(60 + i % 60), 0x61};
    return bytes;
}

} // namespace

TEST_F(CliDownload, SavesEachRecordingExactlyAndEndsAfterThreeSilentSeconds)
{
    Download download({"--port", "1", "--name", "Smith", "--data-dir", m_dir / "out", "--patient",
                       "Ann Smith", "--age", "54"},
                      m_dir.Path());
    WaitUntilOpened(m_device->Master());
    // One write carries a finished recording of 300 samples, a stray byte and an unfinished
    // recording of 7, so the download has to find the boundaries itself.
    std::vector<unsigned char> stream = Recording(22, 41, 300, true);
    stream.push_back(0x55); // garbage between recordings
    const auto second = Recording(5, 6, 7, false);
    stream.insert(stream.end(), second.begin(), second.end());
    m_device->Send(stream);

    // Nothing more is sent and the line stays open, so only the silence can end the download, and
    // that counts as success.
    ASSERT_EQ(download.Wait(), 0) << download.Err();
    EXPECT_THAT(download.Out(),
                ::testing::StartsWith(m_dir / "out/Smith.velR\n" + m_dir / "out/Smith.csv\n"));
    EXPECT_EQ(SavedSamples(m_dir / "out/Smith.velR"), ExpectedSamples(300));
    const std::string header = ReadBytes(m_dir / "out/Smith.velR").substr(0, 344);
    EXPECT_NE(header.find("Ann Smith"), std::string::npos);
    // The second recording, which had no end header, is saved at the end.
    EXPECT_THAT(download.Out(), ::testing::ContainsRegex("Smith_new_at__[0-9]{14}\\.velR"));
    EXPECT_EQ(download.Err(), "");
}

TEST_F(CliDownload, AHangUpSavesWhatArrivedAndSaysSo)
{
    Download download({"--port", "1", "--name", "Jones", "--data-dir", m_dir / "out"},
                      m_dir.Path());
    WaitUntilOpened(m_device->Master());
    m_device->Send(Recording(22, 41, 40, false));
    // Gives the download time to read the 40 samples before the line breaks.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    m_device->CloseMaster();

    // The status is 1 although the data is saved: a broken line is an error, unlike silence or a
    // stop signal.
    EXPECT_EQ(download.Wait(), 1);
    EXPECT_EQ(SavedSamples(m_dir / "out/Jones.velR"), ExpectedSamples(40));
    EXPECT_THAT(download.Err(),
                ::testing::HasSubstr("An error happened on Com 1; Connection is broken."));
    EXPECT_THAT(download.Out(), ::testing::HasSubstr(m_dir / "out/Jones.csv"));
}

TEST_F(CliDownload, AStopSignalSavesWhatArrived)
{
    Download download({"--port", "1", "--name", "Lee", "--data-dir", m_dir / "out"}, m_dir.Path());
    WaitUntilOpened(m_device->Master());
    m_device->Send(Recording(1, 2, 25, false));
    // Long enough for the samples to be read, but well short of the three silent seconds after
    // which the download would end by itself and the signal would prove nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    download.Signal(SIGTERM);
    EXPECT_EQ(download.Wait(), 0) << download.Err();
    EXPECT_EQ(SavedSamples(m_dir / "out/Lee.velR"), ExpectedSamples(25));
}

TEST_F(CliDownload, APortThatCannotBeOpenedExitsWith1AndTheMessage)
{
    // No port 7 was added to the fake devices, so the open has nothing to find.
    Download download({"--port", "7", "--name", "Smith", "--data-dir", m_dir / "out"},
                      m_dir.Path());
    EXPECT_EQ(download.Wait(), 1);
    EXPECT_THAT(download.Err(),
                ::testing::HasSubstr("Can't open COM 7 !\nMake sure it exists and is not opened."));
    // The output folder must not be created before the port is open, or a failed start would leave
    // an empty one.
    EXPECT_FALSE(wxFileName::Exists(m_dir / "out"));
}

TEST_F(CliDownload, APortTheUserMayNotOpenIsToldWithTheWayToAccess)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // The root of the fake devices is the Sysfs() path less its last four characters. It and the
    // working folder are opened up so that nobody can pass through them, and the refusal comes
    // from the node itself.
    const std::string root = m_devices.Sysfs().substr(0, m_devices.Sysfs().size() - 4);
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(chmod(m_dir.Path().c_str(), 0755), 0);
    m_devices.AddBridge(4);
    // chmod follows the link to the pseudo-terminal, as it would to the bridge's node.
    ASSERT_EQ(chmod(m_devices.Node(4).c_str(), 0600), 0);

    Download download({"--port", "4", "--name", "Smith", "--data-dir", m_dir / "out"}, m_dir.Path(),
                      true);
    const int status = download.Wait();
    // The child exits with 127 when its setup or execv fails, for example when nobody can't reach
    // the program. That says nothing about the port, so the test is skipped.
    if (status == 127)
        GTEST_SKIP() << "velora-cli cannot be started by nobody from this folder";
    EXPECT_EQ(status, 1);
    EXPECT_EQ(download.Err(), "velora-cli download: Can't open COM 4 !\nYou have no permission "
                              "to open " +
                                  m_devices.Node(4) +
                                  ".\nTo allow it, plug the cable in again once Velora's udev "
                                  "rule is installed (the\nvelora package brings it), or add "
                                  "yourself to the \"dialout\" group with\n    sudo adduser "
                                  "$USER dialout\nand log in again.\n");
    EXPECT_FALSE(wxFileName::Exists(m_dir / "out"));
}
