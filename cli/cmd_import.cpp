#include "cli/commands.h"
#include "cli/library_hook.h"
#include "cli/session_options.h"
#include "data/session_data.h"
#include "data/session_save.h"
#include "device/recording_receiver.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

struct ImportOptions
{
    std::string rawFile;
    SessionOptions session;
};

// SIGINT and SIGTERM as a descriptor that polls readable when one arrives: blocked
// for the process, so that a stop is seen between reads and never cuts one short.
int StopSignalDescriptor()
{
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    return signalfd(-1, &stops, SFD_CLOEXEC);
}

// Waits until the stream has bytes (or has ended) or a stop signal arrives: the
// number of the signal, or 0 for the stream.
int WaitForStreamOrStop(int stream, int stops)
{
    pollfd wait[2] = {{stops, POLLIN, 0}, {stream, POLLIN, 0}};
    while (poll(wait, 2, -1) < 0) {
        if (errno != EINTR)
            return 0;
    }
    if ((wait[0].revents & POLLIN) == 0)
        return 0;
    signalfd_siginfo info{};
    return read(stops, &info, sizeof info) == static_cast<ssize_t>(sizeof info)
               ? static_cast<int>(info.ssi_signo)
               : 0;
}

// Replays a captured byte stream as the reception does, as it is read: memory stays
// the same however long the stream (an endless one is bounded by the record's
// ring), and a capture still being written is saved recording by recording as the
// end headers arrive. The last recording is saved at the end of the stream, as
// closing the link does when the device stops without an end header, and so is the
// one in progress when the import is stopped by SIGINT or SIGTERM, as a download
// saves what arrived.
int RunImport(const ImportOptions& options)
{
    const int fd = open(options.rawFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "velora-cli import: cannot read \"%s\": %s\n", options.rawFile.c_str(),
                     std::strerror(errno));
        return 1;
    }
    const int stops = StopSignalDescriptor();

    SessionHeader header = PatientHeader(options.session);
    const wxString name = FromArgument(options.session.name);
    const wxString dataDir = FromArgument(options.session.dataDir);
    bool failed = false;
    int recordings = 0;
    CSessionData record;
    RecordingReceiver receiver(record, [&](CSessionData& finished) {
        // A folder the user named is the one the files go to; only the program's own
        // data directory falls back to the per-user one. The stream itself stays, so
        // nothing is written to a last-resort place.
        SessionSaveResult result =
            dataDir.empty() ? SaveSessionInDataDirectory(finished, header, name)
                            : SaveSessionFiles(finished, header, name, dataDir, wxString());
        PrintSaved(result);
        ++recordings;
        AddSavedToLibrary(result);
        failed = failed || result.outcome == SaveOutcome::Failed;
    });

    // Each read takes what is there, so a recording is saved as soon as its end
    // header has been written, not when a buffer has filled.
    uint8_t chunk[65536];
    ssize_t n = 0;
    int stop = 0;
    while (!failed && (stop = stops < 0 ? 0 : WaitForStreamOrStop(fd, stops)) == 0 &&
           ((n = read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR))) {
        if (n > 0)
            receiver.Feed(chunk, static_cast<size_t>(n));
    }
    const int error = errno;
    close(fd);
    if (stops >= 0)
        close(stops);
    if (n < 0 && stop == 0) {
        std::fprintf(stderr, "velora-cli import: cannot read \"%s\": %s\n", options.rawFile.c_str(),
                     std::strerror(error));
        return 1;
    }
    if (stop != 0) {
        std::fprintf(stderr,
                     "velora-cli import: stopped by %s; what arrived until then is saved.\n",
                     stop == SIGINT ? "SIGINT" : "SIGTERM");
    }
    if (!failed)
        receiver.Finish();
    if (recordings == 0) {
        std::fprintf(stderr,
                     "velora-cli import: no recording found in \"%s\": it holds no header "
                     "frame of the oximeter followed by samples.\n",
                     options.rawFile.c_str());
        return 1;
    }
    return failed ? 1 : 0;
}

} // namespace

void AddImportCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = app.add_subcommand(
        "import", "Save the recordings of a captured byte stream of the oximeter as session and "
                  "CSV files, as a download does, and print each path written");
    command->add_option("RAWFILE", options->rawFile, "Captured byte stream of the device")
        ->required();
    AddSessionOptions(*command, options->session);
    command->callback([options, &status]() { status = RunImport(*options); });
}
