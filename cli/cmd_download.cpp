#include "cli/commands.h"
#include "cli/library_hook.h"
#include "cli/session_options.h"
#include "cli/stop_signals.h"
#include "data/device_frame.h"
#include "data/session_data.h"
#include "data/session_save.h"
#include "device/port_probe.h"
#include "device/recording_receiver.h"
#include "device/serial_reader.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct DownloadOptions
{
    int port = 0;
    SessionOptions session;
};

// What the reader thread and the waiting main thread share.
struct LinkState
{
    std::mutex lock;
    bool framesSeen = false;
    Clock::time_point lastFrame;
    int brokenError = -1;
    bool anyLost = false;
};

// The headless download: the port's reader hands each chunk straight to the
// reception, which saves each recording at its end header; the main thread only
// waits for the end (silence, a broken link or a stop signal) and then saves what
// the record still holds.
int RunDownload(const DownloadOptions& options)
{
    // Before the reader thread starts.
    StopSignals stops;

    SessionHeader header = PatientHeader(options.session);
    const wxString name = FromArgument(options.session.name);
    const wxString dataDir = FromArgument(options.session.dataDir);
    LinkState state;
    CSessionData record;
    DownloadNames saved;
    RecordingReceiver receiver(record, [&](CSessionData& finished) {
        SessionSaveResult result = SaveDownloadedRecording(finished, header, name, dataDir, saved);
        PrintSaved(result);
        AddSavedToLibrary(result);
        state.anyLost = state.anyLost || result.outcome == SaveOutcome::Failed;
    });

    auto chunk = [&](unsigned char* bytes, long count) {
        std::lock_guard<std::mutex> hold(state.lock);
        ReceptionSummary summary = receiver.Feed(bytes, static_cast<size_t>(count));
        if (summary.FramesStored()) {
            state.framesSeen = true;
            state.lastFrame = Clock::now();
        }
    };
    auto broken = [&](int error) {
        std::lock_guard<std::mutex> hold(state.lock);
        state.brokenError = error;
    };
    auto reader = std::make_unique<SerialReader>(options.port, kDeviceBaudRate, chunk, broken);
    if (!reader->IsOpen()) {
        // The program's own explanation: a port this user may not open is told with
        // the way to gain access.
        std::fprintf(stderr, "velora-cli download: %s\n",
                     CantOpenPortMessage(options.port).c_str());
        return 1;
    }

    // Without a header nothing is stored and the wait goes on, as in the program.
    const auto poll = std::chrono::milliseconds(250);
    for (;;) {
        if (stops.Wait(poll))
            break;
        std::lock_guard<std::mutex> hold(state.lock);
        if (state.brokenError >= 0)
            break;
        if (state.framesSeen && Clock::now() - state.lastFrame >=
                                      std::chrono::milliseconds(kDownloadEndSilenceMs))
            break;
    }
    reader.reset();

    // The reader has ended: nothing else touches the state now.
    if (state.brokenError >= 0)
        std::fprintf(stderr, "velora-cli download: %s\nWhat arrived until then is saved.\n",
                     static_cast<const char*>(
                         BrokenConnectionText(options.port, state.brokenError).utf8_str()));
    receiver.Finish();
    return state.anyLost || state.brokenError >= 0 ? 1 : 0;
}

} // namespace

void AddDownloadCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<DownloadOptions>();
    CLI::App* command = app.add_subcommand(
        "download",
        "Receive the oximeter's recordings on a serial port and save each as session and CSV "
        "files, as the program's New Session does; print each path written. Ends 3 s after the "
        "last frame, when the link breaks, or on SIGINT/SIGTERM, saving what arrived");
    command->add_option("--port", options->port, "The port the program calls COM K")
        ->required()
        ->check(CLI::Range(kFirstPortNumber, kLastPortNumber));
    AddSessionOptions(*command, options->session);
    command->callback([options, &status]() { status = RunDownload(*options); });
}
