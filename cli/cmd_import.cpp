#include "cli/commands.h"
#include "cli/import_stream.h"
#include "cli/library_hook.h"
#include "cli/session_options.h"
#include "data/session_data.h"
#include "data/session_save.h"
#include "device/recording_receiver.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct ImportOptions
{
    std::string rawFile;
    SessionOptions session;
};

// Replays a captured byte stream as the reception does, as it is read: memory stays
// the same however long the stream (an endless one is bounded by the record's
// ring), and a capture still being written is saved recording by recording as the
// end headers arrive. The last recording is saved at the end of the stream, as
// closing the link does when the device stops without an end header, and so is the
// one in progress when the import is stopped (SIGINT or SIGTERM), as a download
// saves what arrived.
int RunImport(const ImportOptions& options)
{
    CImportStream stream(options.rawFile);
    if (!stream.IsOpen()) {
        std::fprintf(stderr, "velora-cli import: cannot read \"%s\": %s\n", options.rawFile.c_str(),
                     stream.Error().c_str());
        return 1;
    }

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
    long n = 0;
    while (!failed && (n = stream.Read(chunk, sizeof chunk)) > 0)
        receiver.Feed(chunk, static_cast<size_t>(n));
    if (n < 0) {
        std::fprintf(stderr, "velora-cli import: cannot read \"%s\": %s\n", options.rawFile.c_str(),
                     stream.Error().c_str());
        return 1;
    }
    if (!stream.Stop().empty()) {
        std::fprintf(stderr,
                     "velora-cli import: stopped by %s; what arrived until then is saved.\n",
                     stream.Stop().c_str());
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
