/*
 * Checks the index of recordings kept in an SQLite file: sorting and searching, recovery from a
 * damaged file, and two connections working at once. Most rows are made up by Entry and written
 * with Put inside InTransaction, then read back with List and reduced to their paths, so that one
 * comparison covers both content and order. The damage and concurrency tests use real night files
 * and ScanLibrary, since a rebuilt index gets its rows back from the recordings on disk.
 */
#include "data/user_message.h"
#include "library/library_database.h"
#include "library/library_scan.h"
#include "tests/data/temp_dir.h"
#include "tests/library/library_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

RecordingSummary Entry(const std::string& path, const std::string& patient,
                       const std::string& startTime)
{
    RecordingSummary r;
    r.path = path;
    r.kind = "session";
    r.patientName = patient;
    r.startTime = startTime;
    // The header text starts with the month, so as text 12/31/23 would sort after 01/02/24. The
    // key puts the year first, and an empty start gives an empty key.
    r.startKey = StartKeyOf(startTime);
    r.samples = 3600;
    return r;
}

std::vector<std::string> Paths(const std::vector<RecordingSummary>& rows)
{
    std::vector<std::string> paths;
    for (const RecordingSummary& r : rows)
        paths.push_back(r.path);
    return paths;
}

TEST(StartKey, OfHeaderStartTexts)
{
    struct Case
    {
        const char* why;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"a download's start", "03/05/24 22:15:00", "2024-03-05 22:15:00"},
        {"Velora's own CSV has none", "", ""},
        {"month 13 is no date", "13/05/24 22:15:00", ""},
        {"text after the seconds", "03/05/24 22:15:00 x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(StartKeyOf(c.text), c.key);
    }
}

TEST(LibraryDatabase, ListsNewestFirstAndFiltersByPatient)
{
    TempDir dir;
    CLibraryDatabase db;
    std::string error;
    // The folder "sub" does not exist yet in the new temporary folder, so Open has to create it.
    ASSERT_TRUE(db.Open(dir / "sub/library.sqlite", error)) << error;
    ASSERT_TRUE(db.InTransaction([&] {
        // Years decide before months: 12/31/23 is older than 01/02/24.
        return db.Put(Entry("/a", "Hans Müller", "12/31/23 22:00:00")) &&
               db.Put(Entry("/b", "MÜLLER, Eva", "01/02/24 21:00:00")) &&
               db.Put(Entry("/c", "Ann", "")) &&
               db.Put(Entry("/d", "ann o'brien\"; DROP TABLE recordings;--", "01/03/24 01:00:00"));
    }));
    EXPECT_EQ(Paths(db.List()), (std::vector<std::string>{"/d", "/b", "/a", "/c"}));
    // Matches anywhere in the name and ignores case for the umlaut too, which SQLite's built-in
    // LIKE does for ASCII letters only. The result stays newest first.
    EXPECT_EQ(Paths(db.List("müller")), (std::vector<std::string>{"/b", "/a"}));
    EXPECT_EQ(Paths(db.List("ANN")), (std::vector<std::string>{"/d", "/c"}));
    // No name holds this text, as /d has a double quote before the semicolon. The search text has
    // to be taken literally; the Put and List below show the table is still there.
    EXPECT_EQ(Paths(db.List("'; DROP")), std::vector<std::string>());

    // Replacing an entry keeps one row per path.
    ASSERT_TRUE(db.InTransaction([&] { return db.Put(Entry("/c", "Cy", "05/05/24 05:05:05")); }));
    EXPECT_EQ(Paths(db.List()), (std::vector<std::string>{"/c", "/d", "/b", "/a"}));
    EXPECT_EQ(db.List("cy").size(), 1u);
}

TEST(LibraryDatabase, ADamagedFileIsMadeAnewAndTheUserTold)
{
    TempDir dir;
    const std::string path = dir / "library.sqlite";
    const std::string data = dir / "Data";
    std::filesystem::create_directories(data);
    WriteNight(data + "/ann.velR", "Ann", "03/05/24 22:15:00", 1);
    {
        // The inner block closes the database before its bytes are read below, so that they are
        // the finished file and no connection is left on it.
        CLibraryDatabase db;
        std::string error;
        ASSERT_TRUE(db.Open(path, error));
        ScanLibrary(db, {data});
    }
    struct Case
    {
        const char* why;
        std::string bytes;
    };
    std::string pagesHit = ReadBytes(path);
    ASSERT_GT(pagesHit.size(), 4096u);
    // Starting at 100 spares the SQLite file header, so the file still passes for a database at
    // first sight and the damage shows up in its pages.
    for (size_t i = 100; i < pagesHit.size(); i += 7)
        pagesHit[i] = static_cast<char>(0xA5);
    const Case cases[] = {
        {"no database at all", "this is a text file, not a database"},
        {"a database whose pages are garbage", pagesHit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A log left by the previous database does not belong to the bytes written next and could
        // be replayed into them.
        std::filesystem::remove(path + "-wal");
        WriteBytes(path, c.bytes);
        std::vector<wxString> told;
        ScopedUserMessageSink sink(
            [&told](const wxString& text, const wxString&, long) { told.push_back(text); });
        CLibraryDatabase db;
        std::string error;
        ASSERT_TRUE(db.Open(path, error)) << error;
        EXPECT_TRUE(db.WasRebuilt());
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].Contains("was damaged and has been made anew")) << told[0];
        EXPECT_EQ(ScanCountsText(ScanLibrary(db, {data})),
                  "1 added, 0 updated, 0 removed, 0 refused");
        EXPECT_EQ(db.List().size(), 1u);
    }
    // A file that cannot be opened is no damage: refused, and left as it is.
    {
        // A folder can't be opened as a database. The entry inside it shows that nothing was
        // deleted to make room for a new one.
        const std::string folder = dir / "folder.sqlite";
        std::filesystem::create_directories(folder + "/inside");
        CLibraryDatabase db;
        std::string error;
        EXPECT_FALSE(db.Open(folder, error));
        EXPECT_NE(error, "");
        EXPECT_TRUE(std::filesystem::exists(folder + "/inside"));
    }
    // A deleted one is simply made again.
    std::filesystem::remove(path);
    CLibraryDatabase db;
    std::string error;
    ASSERT_TRUE(db.Open(path, error));
    EXPECT_FALSE(db.WasRebuilt());
}

// A scan writing on one connection while another lists and writes: nobody sees
// "database is locked", the other waits its turn.
TEST(LibraryDatabase, TwoConnectionsAtOnce)
{
    TempDir dir;
    const std::string path = dir / "library.sqlite";
    const std::string data = dir / "Data";
    std::filesystem::create_directories(data);
    for (int i = 0; i < 16; ++i)
        WriteNight(data + "/n" + std::to_string(i) + ".velR", "Eve", "02/01/24 22:00:00", i % 3);

    CLibraryDatabase scanner;
    CLibraryDatabase other;
    std::string error;
    ASSERT_TRUE(scanner.Open(path, error)) << error;
    ASSERT_TRUE(other.Open(path, error)) << error;

    // Atomic because the scan thread sets it while the loop below reads it. counts needs no such
    // care, as it is read only after join().
    std::atomic<bool> scanning{true};
    ScanCounts counts;
    std::thread scan([&] {
        counts = ScanLibrary(scanner, {data});
        scanning = false;
    });
    // A long write of its own holds the lock while the scan wants it.
    EXPECT_TRUE(other.InTransaction([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return true;
    }));
    int writes = 0;
    // Writes at least three times, even when the scan has already finished.
    while (scanning || writes < 3) {
        const std::string own = "/elsewhere/" + std::to_string(writes) + ".velR";
        // A new path each time, so each Put adds a row and the rows for Fay must equal writes at
        // the end.
        EXPECT_TRUE(other.InTransaction([&] { return other.Put(Entry(own, "Fay", "")); }))
            << other.LastError();
        ++writes;
        other.List();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    scan.join();
    EXPECT_EQ(counts.error, "");
    EXPECT_EQ(counts.added, 16);
    EXPECT_EQ(other.List("eve").size(), 16u);
    EXPECT_EQ(other.List("fay").size(), static_cast<size_t>(writes));
}

} // namespace
