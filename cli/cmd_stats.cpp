#include "analysis/analysis_criteria.h"
#include "cli/commands.h"
#include "cli/session_options.h"
#include "cli/stats_output.h"
#include "data/session_data.h"
#include "data/session_header.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct StatsOptions
{
    SessionOptions session;
    bool json = false;
};

int RunStats(const StatsOptions& options)
{
    auto record = std::make_unique<CSessionData>();
    SessionHeader header;
    if (const int status = LoadAnalysedSession(options.session, *record, header))
        return status;
    const std::string out = options.json ? StatsJson(*record, header, g_analysisCriteria)
                                         : StatsText(*record, header, g_analysisCriteria);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

void AddStatsCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<StatsOptions>();
    CLI::App* stats = app.add_subcommand(
        "stats", "Analyse a session file (.velR or .vel) and print the report's figures");
    AddSessionOptions(stats, options->session);
    stats->add_flag("--json", options->json, "Print one JSON object");
    stats->callback([options, &status] { status = RunStats(*options); });
}
