// Receives one download in the program's own frame, as a user's New Session on
// COM K would, and reports when it arrived and what it cost the process:
//
//   velora-download-gui K NAME [SECONDS PNG]
//
// The recording's arrival is the moment its end header saved it; the CPU time is
// the process's own (user + system) from the first sample to then. With SECONDS and
// PNG, the view as it is on screen that many seconds into the transfer is written
// to PNG. Ends when the saved recording has been reopened for review, unless the
// link broke: then its message stays on screen until the program is closed.

#include "app/frame_test_access.h"
#include "app/velora_app.h"
#include "app/velora_frm.h"
#include "data/device_frame.h"
#include "display/device_display.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/timer.h>

namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class DownloadBenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        if (argc != 3 && argc != 5) {
            std::fprintf(stderr, "usage: velora-download-gui K NAME [SECONDS PNG]\n");
            return false;
        }
        long port = 0;
        if (!argv[1].ToLong(&port))
            return false;
        if (argc == 5) {
            argv[3].ToDouble(&m_shotAt);
            m_shotPath = argv[4];
        }
        wxInitAllImageHandlers();
        InstallMessageBoxSink(); // as the program tells its user
        m_frame = new VeloraFrm(nullptr);
        m_frame->SetSize(1280, 800);
        m_frame->Show();
        Inside().SetFileName(argv[2]);
        Inside().Patient().SetPatientName("Bench");
        if (m_frame->OpenComView(static_cast<int>(port), kDeviceBaudRate) != ComViewResult::Opened)
            return false;
        m_watch.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Watch(); });
        m_watch.Start(50);
        return true;
    }

    int OnExit() override
    {
        m_watch.Stop();
        return wxApp::OnExit();
    }

private:
    void Watch()
    {
        using Clock = std::chrono::steady_clock;
        if (!m_started && Inside().Session().Count() > 0) {
            m_started = true;
            m_start = Clock::now();
            m_cpuStart = CpuSeconds();
        }
        if (!m_started)
            return;
        const double elapsed = std::chrono::duration<double>(Clock::now() - m_start).count();
        if (!m_shotPath.empty() && elapsed >= m_shotAt) {
            Inside().Display().Bitmap().ConvertToImage().SaveFile(m_shotPath, wxBITMAP_TYPE_PNG);
            m_shotPath.clear();
        }
        if (!m_saved && !Inside().FirstSavedPath().empty()) {
            m_saved = true;
            const double cpu = CpuSeconds() - m_cpuStart;
            std::printf("received in %.1f s; CPU %.2f s (%.2f %% of one core)\n", elapsed, cpu,
                        100.0 * cpu / elapsed);
            std::fflush(stdout);
        }
        if (m_saved && Inside().ViewState() == ViewFile) {
            std::printf("reopened %u samples from %s\n", Inside().Session().Count(),
                        static_cast<const char*>(Inside().FirstSavedPath().utf8_str()));
            std::fflush(stdout);
            m_watch.Stop();
            // After a broken link the program's message is open over the frame: the
            // window stays for the user (or a screenshot) to read.
            if (Inside().LinkError() >= 0)
                return;
            m_frame->Destroy();
            ExitMainLoop();
        }
    }

    // The frame's state the bench watches, as its tests see it.
    VeloraFrmTestAccess Inside() const { return VeloraFrmTestAccess(*m_frame); }

    VeloraFrm* m_frame = nullptr;
    wxTimer m_watch;
    bool m_started = false;
    bool m_saved = false;
    std::chrono::steady_clock::time_point m_start;
    double m_cpuStart = 0;
    double m_shotAt = 0;
    wxString m_shotPath;
};

} // namespace

wxIMPLEMENT_APP(DownloadBenchApp);
