/*
 * Times the library at 10,000 recordings: filtering the window's table in memory, and reading the
 * whole list back from a database file. Both work on the made-up rows of Entries, whose paths
 * serve only as text, and prepare their data before the timed loop.
 */
#include "library/library_database.h"
#include "library/library_table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const char* const kPatients[] = {"Ann Müller", "Bob Smith", "Cy Young", "Dee Jones"};

std::vector<RecordingSummary> Entries(int count)
{
    std::vector<RecordingSummary> rows;
    for (int i = 0; i < count; ++i) {
        RecordingSummary r;
        r.path = "/nights/night" + std::to_string(i) + ".velR";
        r.patientName = kPatients[i % 4] + std::string(" ") + std::to_string(i / 4);
        char start[32];
        // Days stop at 28 so that every month has them, and the year moves on every 12 * 28 = 336
        // rows: row 400 gives 05/09/01. Rows 84 apart within one year share a start, so start
        // times are not unique.
        std::snprintf(start, sizeof start, "%02d/%02d/%02d 22:00:00", i % 12 + 1, i % 28 + 1,
                      i / 336 % 30);
        r.startTime = start;
        r.startKey = StartKeyOf(start);
        r.samples = 28800;
        r.standard.odi4 = (i % 37) * 0.8;
        r.standard.t90Percent = (i % 13) * 0.9;
        rows.push_back(r);
    }
    return rows;
}

// The window's table as the user types a name, one key at a time, over 10,000 rows.
void BM_LibraryFilterAsTyped(benchmark::State& state)
{
    CLibraryTable table;
    table.SetRows(Entries(10000));
    table.SortBy(kColumnOdi4, false);
    const std::string typed = "müller 12";
    for (auto _ : state) {
        for (size_t n = 1; n <= typed.size(); ++n) {
            // Each round begins again at one letter, so the filter also widens once per round.
            table.SetFilter(typed.substr(0, n));
            benchmark::DoNotOptimize(table.ShownCount());
        }
    }
    state.counters["keys"] = static_cast<double>(typed.size());
}
BENCHMARK(BM_LibraryFilterAsTyped)->Unit(benchmark::kMillisecond);

// Reading 10,000 entries of the index, newest first, as the list and the window do.
void BM_LibraryList10000(benchmark::State& state)
{
    const std::string path = "/tmp/velora-bench-library-" + std::to_string(::getpid()) + ".sqlite";
    {
        CLibraryDatabase db;
        std::string error;
        db.Open(path, error);
        // One transaction spares a separate commit for each of the 10,000 rows.
        db.InTransaction([&] {
            for (const RecordingSummary& r : Entries(10000))
                db.Put(r);
            return true;
        });
    }
    CLibraryDatabase db;
    std::string error;
    db.Open(path, error);
    for (auto _ : state)
        benchmark::DoNotOptimize(db.List().size());
    // SQLite's write-ahead mode keeps two more files beside the database; removing one that does
    // not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);
}
BENCHMARK(BM_LibraryList10000)->Unit(benchmark::kMillisecond);

} // namespace
