/*
 * Analyses recordings and prints their figures, either for one file as text or JSON (RunStats) or
 * for several as a CSV table (RunStatsTable). The callback chooses between them and refuses
 * several files without --csv with status 2. The table goes on after a file that cannot be opened
 * and reports it in the final status, while the single form stops there. In both, output that
 * cannot be written gives status 1.
 */
#include "analysis/analysis_criteria.h"
#include "cli/analysis_options.h"
#include "cli/commands.h"
#include "cli/recording_files.h"
#include "cli/stats_output.h"
#include "data/csv_writer.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/user_message.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct StatsOptions
{
    std::vector<std::string> files;
    AnalysisOptions analysis;
    bool json = false;
    bool csv = false;
};

// The error mark of stdout stays set, so after one failed write later calls return false too.
bool Print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::ferror(stdout) == 0;
}

int RunStats(const StatsOptions& options)
{
    // There is exactly one file here: the option is required, and the callback sends several files
    // elsewhere.
    const std::string& path = options.files.front();
    AnalysedRecording opened;
    if (!OpenAnalysedRecording(path, options.analysis, opened))
        return 1;
    const CSessionData& record = *opened.record;
    const std::string out = options.json ? StatsJson(record, opened.header, opened.criteria)
                                         : StatsText(record, opened.header, opened.criteria);
    return Print(out) && std::fflush(stdout) == 0 ? 0 : 1;
}

// One row per file. A refused file keeps its row, empty but for its name and
// "refused", so that the table still lists every night it was given.
int RunStatsTable(const StatsOptions& options)
{
    // The column names from an empty session under the same criteria: the labels
    // that carry the desaturation level follow it.
    std::vector<std::string> names = {"file", "status"};
    {
        auto empty = std::make_unique<CSessionData>();
        const AnalysisCriteria criteria = ApplyCriteriaOptions(options.analysis, *empty);
        for (const StatsCell& cell : StatsCells(*empty, SessionHeader(), criteria))
            names.push_back(cell.name);
    }
    bool written = Print(CsvLine(names));

    // Each message names the file it is about.
    std::string current;
    // The sink holds a reference to "current", so the loop must set the name before it opens the
    // file; otherwise a message would carry the name of the file before.
    ScopedUserMessageSink sink([&current](const wxString& text, const wxString&, long) {
        std::fprintf(stderr, "velora-cli: %s: %s\n", current.c_str(),
                     static_cast<const char*>(text.utf8_str()));
    });
    int status = 0;
    for (const std::string& path : options.files) {
        current = path;
        AnalysedRecording opened;
        std::vector<std::string> fields = {path, "refused"};
        if (OpenAnalysedRecording(path, options.analysis, opened)) {
            fields[1] = "ok";
            for (const StatsCell& cell : StatsCells(*opened.record, opened.header, opened.criteria))
                fields.push_back(cell.value);
        } else {
            status = 1;
        }
        // Gives each row the width of the header. With 30 columns, a refused file has 2 fields and
        // gets 28 empty ones.
        fields.resize(names.size());
        // Print comes first so that the row is still attempted after an earlier failure; with the
        // operands swapped, && would skip it.
        written = Print(CsvLine(fields)) && written;
    }
    // Lost output outweighs the rest: status 1 even when each file was analysed.
    return written && std::fflush(stdout) == 0 ? status : 1;
}

} // namespace

void AddStatsCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<StatsOptions>();
    CLI::App* stats = app.add_subcommand(
        "stats", "Analyse recordings (session, EDF or CSV files) and print the report's figures");
    stats->add_option("FILE", options->files, "Recording files (several with --csv)")
        ->required()
        ->type_name("");
    AddAnalysisOptions(*stats, options->analysis);
    CLI::Option* json = stats->add_flag("--json", options->json, "Print one JSON object");
    stats
        ->add_flag("--csv", options->csv,
                   "Print a table: a header row, then one row per file with every figure")
        ->excludes(json);
    stats->callback([options, &status] {
        if (options->csv) {
            status = RunStatsTable(*options);
        } else if (options->files.size() > 1) {
            std::fprintf(stderr, "velora-cli stats: several files need --csv\n");
            status = 2;
        } else {
            status = RunStats(*options);
        }
    });
}
