#include "cli/commands.h"
#include "cli/standard_streams.h"
#include "data/file_size_limit.h"

#include <CLI/CLI.hpp>

#include <wx/init.h>

#include <cstdio>

// velora-cli: the headless face of Velora. Each command registers itself on the
// application; a usage error exits with 2.
int main(int argc, char** argv)
{
    FailWritesPastFileSizeLimit();
    WriteStandardStreamsAsBytes();
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "velora-cli: cannot initialise\n");
        return 1;
    }

    // Named here, so that usage lines read the same wherever the program was started from.
    CLI::App app{"velora-cli: the headless face of Velora, the pulse-oximetry review program",
                 "velora-cli"};
    app.set_version_flag("--version", "velora-cli " VELORA_VERSION);
    app.require_subcommand(1);
    int status = 0;
    // Commands register here: AddStatsCommand(app, status); AddImportCommand(app, status);
    AddImportCommand(app, status);
    AddDownloadCommand(app, status);
    AddStatsCommand(app, status);
    AddExportCommand(app, status);
    AddReportCommand(app, status);
    AddConvertCommand(app, status);
    AddPlotCommand(app, status);
    AddLibraryCommand(app, status);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    return status;
}
