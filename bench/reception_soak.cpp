// Runs many downloads one after another in one run of the program's own frame, as
// a user's New Session on COM 1 would, each from a fresh pseudo-terminal standing in
// for the oximeter, and checks that each saved session file holds exactly the
// samples sent. Reports the resident memory after the 10th download and after the
// last, so that what a download leaves behind shows:
//
//   velora-reception-soak FOLDER [COUNT [SAMPLES]]
//
// FOLDER (empty or missing) takes the device directory and the data folder.
// COUNT downloads (default 100) of SAMPLES samples each (default 7200, two hours)
// are sent as fast as the pseudo-terminal takes them. Exits 1 at the first file
// that differs, a download that does not end, or a message to the user.

#include "app/frame_test_access.h"
#include "app/velora_frm.h"
#include "data/device_frame.h"
#include "data/user_message.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/timer.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kDownloadBound(60);

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

std::string ReadFile(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One recording as the device frames it; `samples` holds what a session file keeps
// of it (pulse, then SpO2, per sample). Each download's values differ from the last.
struct Recording
{
    std::vector<unsigned char> bytes;
    std::string samples;
};

Recording MakeRecording(int download, int count)
{
    Recording r;
    std::vector<Sample> samples;
    for (int i = 0; i < count; ++i) {
        const int pulse = 40 + (i * 7 + download) % 180;
        const int spo2 = 70 + (i + download) % 30;
        samples.push_back({static_cast<uint8_t>(pulse), static_cast<uint8_t>(spo2)});
        r.samples += static_cast<char>(pulse);
        r.samples += static_cast<char>(spo2);
    }
    r.bytes = EncodeRecording(22, 41, samples);
    return r;
}

class SoakApp : public wxApp
{
public:
    bool OnInit() override
    {
        if (argc < 2 || argc > 4) {
            std::fprintf(stderr, "usage: velora-reception-soak FOLDER [COUNT [SAMPLES]]\n");
            return false;
        }
        long count = m_count;
        long samples = m_samples;
        if ((argc > 2 && !argv[2].ToLong(&count)) || (argc > 3 && !argv[3].ToLong(&samples)) ||
            count < 10 || samples < 1)
            return false;
        m_count = static_cast<int>(count);
        m_samples = static_cast<int>(samples);
        m_folder = argv[1];
        if (!wxFileName::Mkdir(m_folder + "/dev", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
            !wxSetWorkingDirectory(m_folder))
            return false;
        wxSetEnv("VELORA_DEVICE_DIR", m_folder + "/dev");
        // A message would wait for an answer nobody gives: it ends the run instead.
        SetUserMessageSink([this](const wxString& text, const wxString&, long) {
            Fail("a message to the user: " + text);
        });

        m_frame = new VeloraFrm(nullptr);
        m_frame->SetSize(1280, 800);
        m_frame->Show();
        m_start = Clock::now();
        m_watch.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Watch(); });
        m_watch.Start(20);
        return StartDownload();
    }

    int OnExit() override
    {
        m_watch.Stop();
        StopDevice();
        return m_failed ? 1 : 0;
    }

private:
    VeloraFrmTestAccess Inside() const { return VeloraFrmTestAccess(*m_frame); }

    bool StartDownload()
    {
        m_recording = MakeRecording(m_done, m_samples);
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return Fail("no pseudo-terminal");
        const std::string node = (m_folder + "/dev/ttyUSB0").ToStdString();
        unlink(node.c_str());
        if (symlink(ptsname(m_master), node.c_str()) != 0)
            return Fail("no device node");

        Inside().SetFileName("soak");
        Inside().Patient().SetPatientName("Soak");
        if (m_frame->OpenComView(1, kDeviceBaudRate) != ComViewResult::Opened)
            return Fail("the port did not open");
        m_sent = false;
        m_writer = std::thread([this] {
            const std::vector<unsigned char>& bytes = m_recording.bytes;
            size_t at = 0;
            while (at < bytes.size()) {
                const ssize_t n = write(m_master, bytes.data() + at, bytes.size() - at);
                if (n <= 0)
                    break;
                at += static_cast<size_t>(n);
            }
            m_sent = true;
        });
        m_downloadStart = Clock::now();
        return true;
    }

    void StopDevice()
    {
        if (m_writer.joinable())
            m_writer.join();
        if (m_master >= 0)
            close(m_master);
        m_master = -1;
    }

    void Watch()
    {
        if (m_failed)
            return;
        if (Clock::now() - m_downloadStart > kDownloadBound) {
            Fail("download " + std::to_string(m_done + 1) + " did not end");
            return;
        }
        if (!m_sent || Inside().FirstSavedPath().empty())
            return;

        // Timer A's moment, without waiting three seconds for it: the saved file is
        // opened for review, as at the end of every download.
        const wxString path = Inside().FirstSavedPath();
        Inside().FireEndTimer();
        if (Inside().ViewState() != ViewFile ||
            Inside().Session().Count() != static_cast<uint32_t>(m_samples)) {
            Fail("download " + std::to_string(m_done + 1) + " was not reopened whole");
            return;
        }
        const std::string saved = ReadFile(path);
        if (saved.size() < SessionHeader::kSize ||
            saved.compare(SessionHeader::kSize, std::string::npos, m_recording.samples) != 0) {
            Fail("download " + std::to_string(m_done + 1) + " saved other samples");
            return;
        }
        // The user closes the review; the files go, so that every download is saved
        // under the same name.
        m_frame->CloseView();
        wxRemoveFile(path);
        wxRemoveFile(wxFileName(path).GetPath() + "/soak.csv");
        StopDevice();

        ++m_done;
        if (m_done == 10)
            m_residentAfter10 = ResidentMegabytes();
        if (m_done < m_count) {
            StartDownload();
            return;
        }
        const double resident = ResidentMegabytes();
        const double seconds = std::chrono::duration<double>(Clock::now() - m_start).count();
        std::printf("%d downloads of %d samples in %.1f s, every file exact\n", m_done, m_samples,
                    seconds);
        std::printf("resident memory: %.1f MB after 10, %.1f MB after %d (%+.1f MB)\n",
                    m_residentAfter10, resident, m_done, resident - m_residentAfter10);
        std::fflush(stdout);
        m_watch.Stop();
        m_frame->Destroy();
        ExitMainLoop();
    }

    bool Fail(const wxString& why)
    {
        std::fprintf(stderr, "velora-reception-soak: %s\n",
                     static_cast<const char*>(why.utf8_str()));
        m_failed = true;
        m_watch.Stop();
        if (m_frame)
            m_frame->Destroy();
        ExitMainLoop();
        return false;
    }

    VeloraFrm* m_frame = nullptr;
    wxTimer m_watch;
    wxString m_folder;
    int m_count = 100;
    int m_samples = 7200;
    int m_done = 0;
    bool m_failed = false;
    Recording m_recording;
    int m_master = -1;
    std::thread m_writer;
    std::atomic<bool> m_sent{false};
    Clock::time_point m_start;
    Clock::time_point m_downloadStart;
    double m_residentAfter10 = 0;
};

} // namespace

wxIMPLEMENT_APP(SoakApp);
