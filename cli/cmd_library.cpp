/*
 * Fills the library of recordings from folders (scan) and prints it (list). Both subcommands share
 * one options object and begin with OpenLibrary, whose failure ends the run with status 1. For
 * list, EntryJson builds the record behind both the JSON and the CSV output, so a field added
 * there reaches both; the text table is laid out separately by TextLine.
 */
#include "cli/commands.h"
#include "cli/stats_output.h"
#include "cli/stop_flag.h"
#include "data/csv_writer.h"
#include "data/data_directory.h"
#include "library/library_database.h"
#include "library/library_scan.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct LibraryOptions
{
    std::string db;
    std::vector<std::string> folders;
    std::string patient;
    bool json = false;
    bool csv = false;
};

// Links the ScopedStopFlag in RunScan with the running scan, which gets its address through
// ScanControl. It outlives a run, so RunScan clears it first; a stop left from before would
// otherwise still be set.
std::atomic<bool> g_stopScan{false};

// Prints the reason itself when opening fails, so callers just return 1. An empty --db means the
// default path.
bool OpenLibrary(const LibraryOptions& options, CLibraryDatabase& db)
{
    const std::string path = options.db.empty() ? DefaultLibraryPath() : options.db;
    std::string error;
    if (db.Open(path, error))
        return true;
    std::fprintf(stderr, "velora-cli library: %s: %s\n", path.c_str(), error.c_str());
    return false;
}

int RunScan(const LibraryOptions& options)
{
    CLibraryDatabase db;
    if (!OpenLibrary(options, db))
        return 1;
    std::vector<std::string> folders = options.folders;
    if (folders.empty())
        folders.push_back(std::string(DataDirectory().utf8_str()));

    ScanControl control;
    g_stopScan = false;
    control.stop = &g_stopScan;
    control.refused = [](const std::string& path, const std::string& reason) {
        std::fprintf(stderr, "velora-cli: %s: %s\n", path.c_str(), reason.c_str());
    };
    // Declared outside the block so that the counts outlive the stop flag's scope, which covers
    // the scan and not the printing after it.
    ScanCounts counts;
    {
        ScopedStopFlag stops(g_stopScan);
        counts = ScanLibrary(db, folders, control);
    }
    std::printf("%s\n", ScanCountsText(counts).c_str());
    if (!counts.error.empty())
        std::fprintf(stderr, "velora-cli library scan: the library was not written: %s\n",
                     counts.error.c_str());
    if (counts.interrupted)
        std::fprintf(stderr, "velora-cli library scan: stopped; the library holds what was "
                             "read until then\n");
    // One refused file is enough for status 1, even if the other files of the scan were added.
    const bool failed = !counts.error.empty() || counts.interrupted || counts.refused > 0;
    // The flush stands first in the condition so that it also happens after a failed scan.
    return std::fflush(stdout) == 0 && !failed ? 0 : 1;
}

// The order of the assignments is the order of the output, since ordered_json keeps the keys as
// they were inserted.
nlohmann::ordered_json EntryJson(const RecordingSummary& r)
{
    nlohmann::ordered_json j;
    j["path"] = r.path;
    j["patient"] = PatientJson(r.patientName, r.age, r.sex, r.height, r.weight, r.comments);
    j["start_time"] = r.startTime;
    j["samples"] = r.samples;
    // A recording without an index gets a JSON null; the key stays, so entries keep the same
    // shape.
    j["index"] = r.desatIndex ? nlohmann::ordered_json(*r.desatIndex) : nlohmann::ordered_json();
    j["standard"] = StandardJson(r.standard);
    return j;
}

// The indent of -1 puts the value on one line. The replace handler puts a replacement character
// where a path or name is not valid UTF-8; the default handler would throw.
std::string Dump(const nlohmann::ordered_json& j)
{
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// One decimal, or four dashes when there is no value: 12.34 becomes "12.3", and a real zero prints
// as "0.0", distinct from a missing figure.
std::string Figure(const std::optional<double>& value)
{
    char text[32] = "----";
    if (value)
        std::snprintf(text, sizeof text, "%.1f", *value);
    return text;
}

// One line a night: start, duration, patient, the index, ODI4, T90, nadir, path.
std::string TextLine(const RecordingSummary& r)
{
    // The duration counts one sample as one second: 27045 samples give 7:30:45. The buffer holds
    // the short columns; the patient's name and the path can be of any length and are appended as
    // strings below.
    char line[160];
    std::snprintf(line, sizeof line, "%-17s  %3d:%02d:%02d  %5s  %5s  %5s  %4s  ",
                  r.startTime.empty() ? "-" : r.startTime.c_str(), r.samples / 3600,
                  r.samples / 60 % 60, r.samples % 60, Figure(r.desatIndex).c_str(),
                  Figure(r.standard.odi4).c_str(), Figure(r.standard.t90Percent).c_str(),
                  r.standard.nadir ? std::to_string(*r.standard.nadir).c_str() : "----");
    return line + r.patientName + "  " + r.path + "\n";
}

std::string ListText(const std::vector<RecordingSummary>& rows, const LibraryOptions& options)
{
    std::string out;
    // The separator goes before each entry, so no comma follows the last one. An empty list prints
    // as "[]", still a valid array.
    if (options.json) {
        out = "[";
        for (size_t i = 0; i < rows.size(); ++i)
            out += (i == 0 ? "\n" : ",\n") + Dump(EntryJson(rows[i]));
        return out + (rows.empty() ? "]\n" : "\n]\n");
    }
    if (options.csv) {
        std::vector<std::string> names;
        // The header comes from a default record, so it is printed even when no recording matches.
        // This relies on EntryJson writing its keys whether or not a value is present.
        for (const StatsCell& cell : JsonCells(EntryJson(RecordingSummary())))
            names.push_back(cell.name);
        out = CsvLine(names);
        for (const RecordingSummary& r : rows) {
            std::vector<std::string> fields;
            for (const StatsCell& cell : JsonCells(EntryJson(r)))
                fields.push_back(cell.value);
            out += CsvLine(fields);
        }
        return out;
    }
    out = "Start              Duration  Index   ODI4    T90  Nadir  Patient  Path\n";
    for (const RecordingSummary& r : rows)
        out += TextLine(r);
    return out;
}

int RunList(const LibraryOptions& options)
{
    CLibraryDatabase db;
    if (!OpenLibrary(options, db))
        return 1;
    const std::string out = ListText(db.List(options.patient), options);
    std::fwrite(out.data(), 1, out.size(), stdout);
    // ferror catches a write that failed earlier, and the flush one that fails when the buffered
    // rest goes out, as on a full disk.
    return std::ferror(stdout) == 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

void AddLibraryCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<LibraryOptions>();
    CLI::App* library =
        app.add_subcommand("library", "The library of recordings: every night in one list");
    // Exactly one of scan and list must be given; the library command has no callback of its own.
    library->require_subcommand(1);
    library
        ->add_option("--db", options->db,
                     "The library's file (default $XDG_DATA_HOME/velora/library.sqlite)")
        ->type_name("PATH");

    CLI::App* scan = library->add_subcommand(
        "scan", "Add and refresh the recordings under folders (the data folder when none)");
    scan->add_option("DIR", options->folders, "Folders to scan")->type_name("");
    scan->callback([options, &status] { status = RunScan(*options); });

    CLI::App* list = library->add_subcommand("list", "List the recordings, newest first");
    list->add_option("--patient", options->patient,
                     "Only patients whose name holds TEXT, in any case")
        ->type_name("TEXT");
    CLI::Option* json = list->add_flag("--json", options->json, "Print a JSON array");
    // Giving both flags is a parse error, so the order in which ListText tests them does not
    // matter.
    list->add_flag("--csv", options->csv, "Print a table, one row per recording")->excludes(json);
    list->callback([options, &status] { status = RunList(*options); });
}
