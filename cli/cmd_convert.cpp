#include "cli/commands.h"
#include "cli/recording_files.h"
#include "data/session_data.h"
#include "data/session_header.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct ConvertOptions
{
    std::string file;
    std::string name;
    std::string dataDir;
    CsvOptions csv;
};

// The recording keeps what its file gave: the samples, the start (none when the file
// had none) and, from a session file, the patient. What the analysis finds is not
// saved, so the initial criteria do.
int RunConvert(const ConvertOptions& options)
{
    auto record = std::make_unique<CSessionData>();
    SessionHeader header;
    if (!OpenRecordingArgument(options.file, header, *record, AnalysisCriteria(), options.csv))
        return 1;
    if (record->Count() == 0) {
        std::fprintf(stderr, "velora-cli convert: %s holds no samples: nothing to save\n",
                     options.file.c_str());
        return 1;
    }
    return SaveLikeADownload(*record, header, FromArgument(options.name),
                             FromArgument(options.dataDir))
               ? 0
               : 1;
}

} // namespace

void AddConvertCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<ConvertOptions>();
    CLI::App* command = app.add_subcommand(
        "convert", "Save a recording (session, EDF or CSV file) as a session file and a CSV "
                   "file, as a download does, and print the two paths written");
    command->add_option("FILE", options->file, "Recording file")->required()->type_name("");
    AddSaveOptions(*command, options->name, options->dataDir);
    AddCsvOptions(*command, options->csv);
    command->callback([options, &status]() { status = RunConvert(*options); });
}
