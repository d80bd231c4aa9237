/*
 * Runs ScanLibrary and IndexRecording over real files in a temporary folder and checks that the
 * index follows what is on disk. The fixture writes three nights and opens an empty database; a
 * test then changes the folder, calls Scan and compares the counts, the refusal reasons and the
 * listed rows. Nights differ in their number of dips, which comes back as odi4Events and so shows
 * which version of a file was read. ExpectListMatchesFiles reads the listed files again and
 * compares them with their rows.
 */
#include "library/library_database.h"
#include "library/library_scan.h"
#include "tests/data/temp_dir.h"
#include "tests/library/library_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Scanned
{
    ScanCounts counts;
    // Keyed by the bare file name, so two refused files of the same name in different folders
    // would share one entry; the tests use distinct names.
    std::map<std::string, std::string> refused; // file name to reason
};

// Takes the control by value, so that it can put in its own refused callback while the caller's
// stop, threads and progress stay in force. A refused callback set by the caller is replaced.
Scanned Scan(CLibraryDatabase& db, const std::string& folder, ScanControl control = ScanControl())
{
    Scanned out;
    control.refused = [&out](const std::string& path, const std::string& reason) {
        out.refused[fs::path(path).filename().string()] = reason;
    };
    out.counts = ScanLibrary(db, {folder}, control);
    return out;
}

// Every listed entry describes the file at its path as it is now: read again, the
// file gives the same figures.
void ExpectListMatchesFiles(CLibraryDatabase& db)
{
    // An empty list passes without a check, so tests that need rows also check counts or names.
    for (const RecordingSummary& row : db.List()) {
        SCOPED_TRACE(row.path);
        RecordingSummary fresh;
        std::string reason;
        ASSERT_TRUE(SummariseRecording(row.path, fresh, reason)) << reason;
        EXPECT_EQ(row.stamp, fresh.stamp);
        EXPECT_EQ(row.standard.odi4Events, fresh.standard.odi4Events);
        EXPECT_EQ(row.patientName, fresh.patientName);
    }
}

class LibraryScan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(db.Open(dir / "library.sqlite", error)) << error;
        fs::create_directories(data);
        WriteNight(data + "/ann.velR", "Ann", "03/05/24 22:15:00", 1);
        WriteNight(data + "/bob.velR", "Bob", "03/06/24 23:00:00", 2);
        WriteNight(data + "/old.vel", "Ann", "01/02/24 21:00:00", 3);
    }

    // The order matters: data is built from dir, and since members are destroyed in reverse, db
    // closes before dir goes.
    TempDir dir;
    std::string data = dir / "Data";
    CLibraryDatabase db;
};

TEST_F(LibraryScan, FolderChangesBetweenScans)
{
    // The first scan reads all three nights.
    Scanned first = Scan(db, data);
    EXPECT_EQ(ScanCountsText(first.counts), "3 added, 0 updated, 0 removed, 0 refused");

    // The cases build on one another: each starts from the folder and index the one before left,
    // so they can't be reordered or run alone. For example, older.vel is deleted two cases after
    // the rename that made it.
    struct Case
    {
        const char* why;
        std::function<void(const std::string&)> change;
        const char* counts;
    };
    const Case cases[] = {
        {"nothing changed: nothing is read again", [](const std::string&) {},
         "0 added, 0 updated, 0 removed, 0 refused"},
        {"a night rewritten with other figures is read again",
         [](const std::string& d) { WriteNight(d + "/bob.velR", "Bob", "03/06/24 23:00:00", 5); },
         "0 added, 1 updated, 0 removed, 0 refused"},
        {"a file replaced by another of the same size and time (a new inode)",
         [](const std::string& d) {
             struct stat before;
             ::stat((d + "/ann.velR").c_str(), &before);
             // Written under a name of its own first, so that it gets its own inode. It then
             // receives the old file's modification time and is renamed over it. Size and time say
             // nothing has changed, while the dips went from 1 to 4, so a scan comparing just
             // those two would keep the old figures.
             WriteNight(d + "/ann.new", "Ann", "03/05/24 22:15:00", 4);
             struct timespec times[2] = {before.st_mtim, before.st_mtim};
             ::utimensat(AT_FDCWD, (d + "/ann.new").c_str(), times, 0);
             fs::rename(d + "/ann.new", d + "/ann.velR");
         },
         "0 added, 1 updated, 0 removed, 0 refused"},
        {"a renamed night is a new entry and the old one is gone",
         [](const std::string& d) { fs::rename(d + "/old.vel", d + "/older.vel"); },
         "1 added, 0 updated, 1 removed, 0 refused"},
        {"a deleted night is dropped", [](const std::string& d) { fs::remove(d + "/older.vel"); },
         "0 added, 0 updated, 1 removed, 0 refused"},
        {"a night in a new subfolder is found",
         [](const std::string& d) {
             fs::create_directories(d + "/2024/march");
             WriteNight(d + "/2024/march/cy.velR", "Cy", "03/07/24 22:00:00", 0);
         },
         "1 added, 0 updated, 0 removed, 0 refused"},
        {"a night damaged in place is refused and no longer listed",
         [](const std::string& d) { WriteBytes(d + "/2024/march/cy.velR", std::string(10, 'x')); },
         "0 added, 0 updated, 0 removed, 1 refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.change(data);
        const Scanned scanned = Scan(db, data);
        EXPECT_EQ(ScanCountsText(scanned.counts), c.counts);
        ExpectListMatchesFiles(db);
    }
    // What is left after all the changes: old.vel was renamed and then deleted, and cy.velR lost
    // its row when it was refused, which counted as refused and not as removed. Bob's night is a
    // day later than Ann's, so it comes first.
    std::vector<std::string> names;
    for (const RecordingSummary& row : db.List())
        names.push_back(fs::path(row.path).filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"bob.velR", "ann.velR"}));
    // 5 dips come from the rewritten file and 4 from the one renamed into place; 2 and 1 would be
    // the figures of the first scan.
    EXPECT_EQ(db.List("bob").front().standard.odi4Events, 5);
    EXPECT_EQ(db.List("ann").front().standard.odi4Events, 4);
}

TEST_F(LibraryScan, FilesThatAreNoRecordings)
{
    // Passed over without a word: Velora's own CSV beside its session, and files of
    // other kinds with names of their own.
    WriteBytes(data + "/ann.csv", "SPO2,PULSE\n97,70\n");
    WriteBytes(data + "/notes.txt", "called the patient\n");
    WriteBytes(data + "/report.pdf", "%PDF-1.4 ...");
    // Refused, each with a reason.
    WriteBytes(data + "/broken.velR", "not a session");
    // Opening a pipe for reading waits until somebody writes to it, so the scan has to look at the
    // file type first or it would hang here.
    ASSERT_EQ(::mkfifo((data + "/pipe.velR").c_str(), 0600), 0);
    // A link that points to itself can't be resolved, which gives the system's error text for link
    // loops.
    fs::create_symlink("loop", data + "/loop");
    fs::create_symlink("nowhere.velR", data + "/dangling.velR");
    // A link back up the tree: its folder is walked once.
    fs::create_symlink("..", data + "/up");

    const Scanned scanned = Scan(db, data);
    EXPECT_EQ(ScanCountsText(scanned.counts), "3 added, 0 updated, 0 removed, 4 refused");
    ASSERT_EQ(scanned.refused.size(), 4u);
    EXPECT_EQ(scanned.refused.at("broken.velR"), "File format error, can not open this file!");
    EXPECT_EQ(scanned.refused.at("pipe.velR"), "It is not a regular file.");
    EXPECT_EQ(scanned.refused.at("loop"), "Too many levels of symbolic links");
    EXPECT_EQ(scanned.refused.at("dangling.velR"), "No such file or directory");
    EXPECT_EQ(db.List().size(), 3u);
}

TEST_F(LibraryScan, AFolderOfTenThousandEntries)
{
    // Notes, pictures and empty files among three nights: walked and passed over,
    // none of them refused.
    for (int i = 0; i < 10000; ++i)
        WriteBytes(data + "/entry" + std::to_string(i) + (i % 2 == 0 ? ".txt" : ".png"),
                   i % 3 == 0 ? std::string() : std::string("x"));
    EXPECT_EQ(ScanCountsText(Scan(db, data).counts), "3 added, 0 updated, 0 removed, 0 refused");
    EXPECT_EQ(ScanCountsText(Scan(db, data).counts), "0 added, 0 updated, 0 removed, 0 refused");
}

TEST_F(LibraryScan, StoppedScanLeavesAConsistentIndex)
{
    // Together with the three nights from SetUp this makes 15 files.
    for (int i = 0; i < 12; ++i)
        WriteNight(data + "/n" + std::to_string(i) + ".velR", "Dee", "02/01/24 22:00:00", i % 4);
    std::atomic<bool> stop{false};
    ScanControl control;
    control.stop = &stop;
    // With one thread the files are read one after another, so a stop requested after the second
    // leaves others unread.
    control.threads = 1;
    control.progress = [&stop](size_t done, size_t) {
        if (done >= 2)
            stop = true;
    };
    const Scanned stopped = Scan(db, data, control);
    EXPECT_TRUE(stopped.counts.interrupted);
    EXPECT_LT(stopped.counts.added, 15);
    ExpectListMatchesFiles(db);

    const Scanned rest = Scan(db, data);
    // Nothing is lost or added twice: if the stopped scan added 2, this one has to add the other
    // 13.
    EXPECT_EQ(stopped.counts.added + rest.counts.added, 15);
    EXPECT_EQ(db.List().size(), 15u);
}

TEST_F(LibraryScan, StopDuringTheWalkWritesNothing)
{
    // Already set before the scan starts, so none of the three nights may reach the index.
    std::atomic<bool> stop{true};
    ScanControl control;
    control.stop = &stop;
    EXPECT_TRUE(Scan(db, data, control).counts.interrupted);
    EXPECT_TRUE(db.List().empty());
}

TEST_F(LibraryScan, AFolderThatIsNotThereIsRefused)
{
    // Fills the index with three rows first, so that there is something a scan of a missing folder
    // could wrongly remove.
    Scan(db, data);
    // A mistyped folder takes nothing away from what other folders gave.
    const Scanned scanned = Scan(db, dir / "Nowhere");
    EXPECT_EQ(ScanCountsText(scanned.counts), "0 added, 0 updated, 0 removed, 1 refused");
    EXPECT_EQ(scanned.refused.at("Nowhere"), "No such file or directory");
    EXPECT_EQ(db.List().size(), 3u);
}

TEST_F(LibraryScan, IndexRecordingAddsOneFileAndDropsARefusedOne)
{
    std::string reason;
    EXPECT_TRUE(IndexRecording(db, data + "/ann.velR", reason)) << reason;
    ASSERT_EQ(db.List().size(), 1u);
    EXPECT_EQ(db.List().front().patientName, "Ann");
    // The path is the same but the content is no longer a recording. The call has to fail and also
    // take out the row added above, since that row no longer describes the file.
    WriteBytes(data + "/ann.velR", "garbage");
    EXPECT_FALSE(IndexRecording(db, data + "/ann.velR", reason));
    EXPECT_TRUE(db.List().empty());
}

TEST_F(LibraryScan, EntriesFromOutsideTheFoldersAreKeptTrue)
{
    // Opened from elsewhere: a scan of the data folder keeps it, reads it again
    // when it changed, and drops it when its file is gone.
    const std::string elsewhere = dir / "elsewhere.velR";
    WriteNight(elsewhere, "Gus", "04/01/24 22:00:00", 1);
    std::string reason;
    ASSERT_TRUE(IndexRecording(db, elsewhere, reason)) << reason;
    EXPECT_EQ(ScanCountsText(Scan(db, data).counts), "3 added, 0 updated, 0 removed, 0 refused");
    // Patient and start stay the same; the dips go from 1 to 2 and the length from 3600 s to 4000
    // s, so the file size changes too and the rewrite shows even if the time stamps were equal.
    WriteNight(elsewhere, "Gus", "04/01/24 22:00:00", 2, 4000);
    EXPECT_EQ(ScanCountsText(Scan(db, data).counts), "0 added, 1 updated, 0 removed, 0 refused");
    EXPECT_EQ(db.List("gus").front().standard.odi4Events, 2);
    fs::remove(elsewhere);
    EXPECT_EQ(ScanCountsText(Scan(db, data).counts), "0 added, 0 updated, 1 removed, 0 refused");
    EXPECT_EQ(db.List().size(), 3u);
}

} // namespace
