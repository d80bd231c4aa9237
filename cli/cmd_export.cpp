/*
 * Writes one recording as EDF+, as CSV or as both, in that order. The parser fills a shared
 * options object, the callback insists on a target, and RunExport opens the recording once for the
 * two writers. The first writer that fails ends the run with status 1, so after a failed EDF+ file
 * the CSV file is not attempted.
 */
#include "cli/analysis_options.h"
#include "cli/commands.h"
#include "cli/output_names.h"
#include "cli/recording_files.h"
#include "interchange/edf_export.h"
#include "data/session_data.h"
#include "data/session_header.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct ExportOptions
{
    std::string file;
    std::string edf;
    std::string csv;
    AnalysisOptions analysis;
};

// Passes the writer's result through so that it can stand in a condition. The message is taken by
// reference because the writer that fills it is an argument of the same call.
bool Tell(bool written, const wxString& message)
{
    if (!written)
        std::fprintf(stderr, "velora-cli: %s\n", static_cast<const char*>(message.utf8_str()));
    return written;
}

int RunExport(const ExportOptions& options)
{
    AnalysedRecording opened;
    if (const int status = OpenRecordingForOutputs("export", options.file,
                                                   {{"--edf", options.edf}, {"--csv", options.csv}},
                                                   options.analysis, opened))
        return status;
    const CSessionData& record = *opened.record;
    wxString message;
    if (!options.edf.empty() &&
        !Tell(ExportEdf(record, opened.header, wxString::FromUTF8(options.edf), message), message))
        return 1;
    if (!options.csv.empty() &&
        !Tell(ExportCsv(record, wxString::FromUTF8(options.csv), message), message))
        return 1;
    return 0;
}

} // namespace

void AddExportCommand(CLI::App& app, int& status)
{
    // The callback runs after this function has returned, so it holds a share of the options that
    // the parser writes into.
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand(
        "export", "Write a recording as EDF+ (with its artifacts and events) or as Velora's CSV");
    command->add_option("FILE", options->file, "Session file or EDF recording")
        ->required()
        ->type_name("");
    CLI::Option* edf =
        command->add_option("--edf", options->edf, "EDF+ file to write (- for standard output)")
            ->type_name("OUT.edf");
    CLI::Option* csv =
        command->add_option("--csv", options->csv, "CSV file to write (- for standard output)")
            ->type_name("OUT.csv");
    AddAnalysisOptions(*command, options->analysis);
    // At least one target; without one the command would do nothing.
    command->callback([options, edf, csv, &status] {
        if (edf->count() == 0 && csv->count() == 0)
            throw CLI::RequiredError("--edf or --csv");
        status = RunExport(*options);
    });
}
