/*
 * Draws one report of a recording into a PDF file. RunReport opens and analyses the recording,
 * gathers it with its header, criteria, window and chart ranges in a ReportSource, and has the
 * window checked before a page is drawn. A window that would give an empty strip, or too many
 * pages without the flag that allows them, returns 2; a failed write returns 1. The option checks
 * test the texts during parsing, and RunReport parses them again for their values.
 */
#include "analysis/analysis_criteria.h"
#include "cli/analysis_options.h"
#include "cli/commands.h"
#include "cli/output_names.h"
#include "cli/recording_files.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "plotting/graph_ranges.h"
#include "plotting/report_page_count.h"
#include "report/report_pdf.h"

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

struct ReportOptions
{
    std::string file;
    AnalysisOptions analysis;
    std::string type;
    std::string out;
    std::string window;
    std::string ranges;
    bool mono = false;
    bool allowManyPages = false;
};

// The names are repeated in the IsMember check of --type. A new report needs both entries: a name
// accepted there but missing here would make at() throw in RunReport.
const std::map<std::string, int32_t> kReportTypes = {
    {"summary", ReportSummary},
    {"oximetry", ReportOximetry},
    {"strip", ReportStripChart},
    {"full", ReportFullStudy},
    {"indices", ReportStandardIndices},
};

// Makes an option check from a yes-or-no test. The lambda copies its captures because the
// validator outlives this call. The test is a plain function pointer, so a lambda given for it
// must capture nothing.
CLI::Validator TextValidator(bool (*valid)(const std::string&), const std::string& expected)
{
    return CLI::Validator(
        [valid, expected](std::string& text) -> std::string {
            return valid(text) ? std::string() : "expected " + expected + ", not \"" + text + "\"";
        },
        "");
}

int RunReport(const ReportOptions& options)
{
    AnalysedRecording opened;
    if (const int status = OpenRecordingForOutputs(
            "report", options.file, {{"--out", options.out}}, options.analysis, opened))
        return status;
    const CSessionData* record = opened.record.get();

    // The source points to the session and header inside "opened" and does not own them, so
    // "opened" must live until the PDF is written.
    ReportSource source;
    source.session = record;
    source.header = &opened.header;
    source.criteria = opened.criteria;
    // Without a window the report takes what the view shows after opening a file.
    int32_t first = 0;
    // The same values as the 0:3600 named in the help of --window; change them together.
    int32_t length = 3600;
    if (!options.window.empty())
        ParseWindow(options.window, first, length);
    source.windowFirst = static_cast<uint32_t>(first);
    // The end is first plus length: 120:600 gives 120 and 720. Adding as unsigned matters for
    // large windows, since two int32_t values near their maximum overflow a signed sum but fit in
    // uint32_t.
    source.windowLast = static_cast<uint32_t>(first) + static_cast<uint32_t>(length);
    if (!options.ranges.empty())
        ParseGraphRanges(options.ranges, source.graphRanges);
    const int32_t type = kReportTypes.at(options.type);
    // Computed from the window's length and the number of samples; the refusal below quotes the
    // same count that the report is given.
    source.pageCount = ReportPageCount(type, record->Count(), static_cast<uint32_t>(length));

    // Refused before a page is drawn: an empty strip helps nobody, and thousands of
    // pages are seldom what was meant.
    switch (CheckReportWindow(type, record->Count(), source.windowFirst, source.windowLast)) {
    // Status 2 marks a usage error: the recording was readable, but the window does not suit it.
    case ReportWindowCheck::EmptyStrip:
        std::fprintf(stderr,
                     "velora-cli: the window starts at sample %d, at or past the recording's "
                     "end (it has %u samples): its Strip Chart would be an empty page\n",
                     first, record->Count());
        return 2;
    case ReportWindowCheck::ManyPages:
        // The break leaves the switch, so the report is written with its full number of pages.
        if (options.allowManyPages)
            break;
        std::fprintf(stderr,
                     "velora-cli: this report would have %d pages (more than %d); give "
                     "--allow-many-pages to write them all\n",
                     source.pageCount, kManyReportPages);
        return 2;
    case ReportWindowCheck::Printable:
        break;
    }

    std::string error;
    if (!WriteReportPdf(options.out, type, !options.mono, source, error)) {
        std::fprintf(stderr, "velora-cli: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

void AddReportCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<ReportOptions>();
    CLI::App* report =
        app.add_subcommand("report", "Draw a report of a session file into a PDF file on A4");
    report->add_option("FILE", options->file, "Session file")->required()->type_name("");
    AddAnalysisOptions(*report, options->analysis);
    report->add_option("--type", options->type, "Report: summary, oximetry, strip, full or indices")
        ->required()
        ->check(CLI::IsMember({"summary", "oximetry", "strip", "full", "indices"}));
    report->add_option("--out", options->out, "PDF file to write (- for standard output)")
        ->required();
    report
        ->add_option("--window", options->window,
                     "The view's window of samples (Strip Chart, Full Study; 0:3600)")
        ->type_name("FIRST:LENGTH")
        ->check(WindowValidator());
    report
        ->add_option("--graph-ranges", options->ranges,
                     "Chart ranges as Graph Setting takes them (100,70,120,50)")
        ->type_name("SPO2MAX,SPO2MIN,PULSEMAX,PULSEMIN")
        ->check(TextValidator(
            [](const std::string& text) {
                // A scratch array: the check needs just the verdict, and RunReport parses the text
                // again into the source.
                std::array<int32_t, 4> ranges{};
                return ParseGraphRanges(text, ranges);
            },
            "SpO2 max 1..100, SpO2 min 0..99, pulse max 1..350, pulse min 0..349, each "
            "minimum below its maximum"));
    report->add_flag("--mono", options->mono, "Draw every trace in black, as a grey-scale printer");
    // The limit in the help text comes from the constant that the refusal message prints, so the
    // two agree.
    report->add_flag("--allow-many-pages", options->allowManyPages,
                     "Write a report of more than " + std::to_string(kManyReportPages) +
                         " pages (a Full Study of a short window), which is refused otherwise");
    report->callback([options, &status] { status = RunReport(*options); });
}
