/*
 * Exercises the library commands of the real program on a folder of generated recordings and an
 * SQLite file in a temporary folder. The fixture writes three nights, and its Library helper runs
 * a subcommand against that database. A scan has to come before a list, since listing shows what
 * the database holds and not what lies in the folder. The tests compare listed figures with those
 * of the stats command, then cover refused files, bad usage, the default library and a scan cut
 * off by a signal.
 */
#include "tests/cli/cli_fixture.h"
#include "tests/data/temp_dir.h"
#include "tests/library/library_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

class CliLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(data);
        // The names and dates are chosen for the later checks: two patients match "ann" in
        // different case, and no two nights start on the same day. The 5 given for Bob comes back
        // as his odi4_events.
        WriteNight(data + "/ann.velR", "Ann Müller", "03/05/24 22:15:00", 2);
        WriteNight(data + "/bob.velR", "Bob", "03/06/24 23:00:00", 5);
        WriteNight(data + "/old.vel", "ANN", "01/02/24 21:00:00", 0, 600);
    }

    // Takes the list by value because it puts the command and the database path in front of the
    // caller's own arguments.
    CliRun Library(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"library", "--db", db});
        return RunCli(args);
    }

    // Must stay the first member: `data` and `db` are built from it, and members are initialised
    // in the order they are declared.
    TempDir dir;
    std::string data = dir / "Data";
    std::string db = dir / "library.sqlite";
};

TEST_F(CliLibrary, ScanThenListCarriesTheFiguresOfStats)
{
    CliRun scan = Library({"scan", data});
    ASSERT_EQ(scan.status, 0) << scan.err;
    EXPECT_EQ(scan.out, "3 added, 0 updated, 0 removed, 0 refused\n");
    // Nothing changed on disk since the first scan, so known files must count neither as added nor
    // as updated.
    EXPECT_EQ(Library({"scan", data}).out, "0 added, 0 updated, 0 removed, 0 refused\n");

    CliRun list = Library({"list", "--json"});
    ASSERT_EQ(list.status, 0) << list.err;
    const json rows = json::parse(list.out);
    ASSERT_EQ(rows.size(), 3u);
    const char* newestFirst[] = {"bob.velR", "ann.velR", "old.vel"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(newestFirst[i]);
        const json& row = rows[i];
        EXPECT_EQ(row["path"], data + "/" + newestFirst[i]);
        // Runs stats on the listed file itself, so that the stored figures are held against
        // freshly computed ones.
        const json stats = json::parse(RunCli({"stats", row["path"], "--json"}).out);
        EXPECT_EQ(row["patient"], stats["patient"]);
        EXPECT_EQ(row["start_time"], stats["start_time"]);
        EXPECT_EQ(row["samples"], stats["samples"]);
        EXPECT_EQ(row["standard"], stats["standard"]);
        // The report's "Index (1/hr)", unrounded.
        const double events = stats["desaturation_events"].size();
        // Events per hour, with one sample a second: Bob's 5 events in one hour of 3600 samples
        // give 5 * 3600 / 3600 = 5.0, the Index in the plain table below.
        EXPECT_DOUBLE_EQ(row["index"].get<double>(),
                         events * 3600.0 / stats["samples"].get<double>());
    }
    EXPECT_EQ(rows[0]["standard"]["odi4_events"], 5);

    // The table flattens the same objects, as stats --csv does.
    const std::vector<std::string> table = Lines(Library({"list", "--csv"}).out);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].substr(0, 47), "path,patient.name,patient.age,patient.sex,patie");
    EXPECT_NE(table[0].find(",start_time,samples,index,standard.valid_seconds,"),
              std::string::npos);
    EXPECT_NE(table[0].find(",standard.odi4,standard.odi3_events,"), std::string::npos);
    // The 14 is the length of "/bob.velR,Bob,", which follows the folder name at the start of the
    // row.
    EXPECT_EQ(table[1].substr(0, data.size() + 14), data + "/bob.velR,Bob,");

    // Plain text: a heading, then a night a line with the figures the window shows.
    const std::vector<std::string> text = Lines(Library({"list"}).out);
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[0], "Start              Duration  Index   ODI4    T90  Nadir  Patient  Path");
    EXPECT_EQ(text[1], "03/06/24 23:00:00    1:00:00    5.0    5.0    0.0    91  Bob  " + data +
                           "/bob.velR");

    // Names match in any case, by part.
    const json anns = json::parse(Library({"list", "--patient", "ann", "--json"}).out);
    ASSERT_EQ(anns.size(), 2u);
    EXPECT_EQ(anns[0]["patient"]["name"], "Ann Müller");
    EXPECT_EQ(anns[1]["patient"]["name"], "ANN");
    // Only "Ann Müller" contains this, so ignoring case has to work for letters outside ASCII too.
    EXPECT_EQ(json::parse(Library({"list", "--patient", "MÜLL", "--json"}).out).size(), 1u);
    EXPECT_EQ(Library({"list", "--patient", "nobody", "--json"}).out, "[]\n");
}

TEST_F(CliLibrary, RefusedFilesAreToldOneLineEach)
{
    WriteBytes(data + "/broken.velR", "not a session");
    // The link points to itself, so following it fails with "Too many levels of symbolic links".
    fs::create_symlink("loop", data + "/loop");
    CliRun scan = Library({"scan", data});
    EXPECT_EQ(scan.status, 1);
    // Two bad files raise the exit status to 1 but do not keep the three good ones out of the
    // library.
    EXPECT_EQ(scan.out, "3 added, 0 updated, 0 removed, 2 refused\n");
    EXPECT_EQ(
        Lines(scan.err),
        (std::vector<std::string>{
            "velora-cli: " + data + "/loop: Too many levels of symbolic links",
            "velora-cli: " + data + "/broken.velR: File format error, can not open this file!"}));
}

TEST_F(CliLibrary, UsageErrors)
{
    EXPECT_EQ(Library({}).status, 2);
    EXPECT_EQ(Library({"list", "--json", "--csv"}).status, 2);
    // No folder can be created under /proc, even by root, so opening the database fails. That is a
    // runtime error with status 1, unlike the usage errors above.
    CliRun unwritable = RunCli({"library", "--db", "/proc/velora/library.sqlite", "list"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("/proc/velora/library.sqlite"), std::string::npos);
}

TEST_F(CliLibrary, ConvertedRecordingsJoinTheDefaultLibrary)
{
    // The default library lives under XDG_DATA_HOME, which velora-cli inherits.
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because a later setenv may invalidate the text getenv points to; after that, `before`
    // serves only to tell unset from set.
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    CliRun convert =
        RunCli({"convert", data + "/bob.velR", "--name", "copy", "--data-dir", dir / "Out"});
    CliRun list = RunCli({"library", "list", "--json"});
    // Restored before the first ASSERT, which would otherwise leave the test early with the
    // changed environment still in place for later tests.
    before ? ::setenv("XDG_DATA_HOME", saved.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");

    ASSERT_EQ(convert.status, 0) << convert.err;
    EXPECT_TRUE(fs::exists(dir / "velora/library.sqlite"));
    const json rows = json::parse(list.out);
    // Only the converted copy is listed. The fixture's own nights were never scanned into this
    // library.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["path"], dir / "Out/copy.velR");
    EXPECT_EQ(rows[0]["standard"]["odi4_events"], 5);
}

// SIGINT stops a scan between two files; what was written stays whole and the next
// scan reads the rest.
TEST_F(CliLibrary, AnInterruptedScanLeavesAConsistentLibrary)
{
    for (int i = 0; i < 150; ++i)
        WriteNight(data + "/n" + std::to_string(i) + ".velR", "Nan", "02/01/24 22:00:00", i % 4);
    CliArguments arguments({"library", "--db", db, "scan", data});
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = dir / "scan.out";
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Spawned directly instead of through RunCli, since the signal has to be sent while the scan
    // is running.
    ASSERT_EQ(posix_spawn(&pid, VELORA_CLI, &actions, nullptr, arguments.Argv(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The test does not depend on where the signal lands: a scan already finished reports 153, and
    // the next one then adds 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ::kill(pid, SIGINT);
    int waited = 0;
    ASSERT_EQ(waitpid(pid, &waited, 0), pid);
    ASSERT_TRUE(WIFEXITED(waited)) << "ended by the signal instead of stopping";
    int added = 0;
    ASSERT_EQ(std::sscanf(ReadText(out).c_str(), "%d added", &added), 1) << ReadText(out);

    CliRun rest = Library({"scan", data});
    int more = 0;
    ASSERT_EQ(std::sscanf(rest.out.c_str(), "%d added", &more), 1) << rest.out;
    // 150 nights from the loop plus 3 from SetUp. If the first scan stored 40, the second must add
    // 113; a file lost or counted twice breaks the sum.
    EXPECT_EQ(added + more, 153);
    EXPECT_EQ(json::parse(Library({"list", "--json"}).out).size(), 153u);
}

} // namespace
