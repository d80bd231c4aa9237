/*
 * Keeps one summary row per recording path in an SQLite table and gives the rows back as stamps or
 * as a list. Open runs OpenFile, IsHealthy and MakeSchema in that order on one shared connection;
 * on damage it deletes the file and runs the first and last again. MakeSchema also prepares the
 * two statements that Put and Remove reuse until Close finalises them, so both refuse while no
 * library is open. Put and Remove begin no transaction themselves; a caller groups them with
 * InTransaction.
 */
#include "library/library_database.h"
#include "data/user_message.h"
#include "library/file_facts.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <sqlite3.h>

#include <wx/string.h>

namespace {

// Raised whenever the table's layout changes: an index of an older layout is
// started anew rather than read wrong.
constexpr int kSchemaVersion = 1;
// How long a connection waits for another's write before giving up.
constexpr int kBusyTimeoutMs = 15000;

// The order is a contract: SummaryOfRow reads by position from 0 and Put binds by position from 1,
// so start_key is column 12 there and parameter 13 here. A column added or moved must change both,
// the CREATE TABLE, the placeholders and kSchemaVersion.
constexpr const char* kColumns =
    "path, size, mtime_ns, inode, kind, patient_name, age, sex, height, weight, comments, "
    "start_time, start_key, samples, desat_index, valid_seconds, mean_spo2, nadir, "
    "t90_percent, ct90_minutes, odi3, odi4, odi3_events, odi4_events, desaturation_area";

// Finalises a statement however the scope is left.
struct Statement
{
    sqlite3_stmt* s = nullptr;
    // Finalising a null statement does nothing, so a prepare that failed needs no case of its own.
    ~Statement() { sqlite3_finalize(s); }
};

// An absent figure is stored as NULL, which keeps it apart from a measured 0; the columns bound
// this way are those declared without NOT NULL.
void BindOptional(sqlite3_stmt* s, int column, const std::optional<double>& value)
{
    if (value)
        sqlite3_bind_double(s, column, *value);
    else
        sqlite3_bind_null(s, column);
}

void BindOptional(sqlite3_stmt* s, int column, const std::optional<int32_t>& value)
{
    if (value)
        sqlite3_bind_int(s, column, *value);
    else
        sqlite3_bind_null(s, column);
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so the string may go away before the statement
// is stepped.
void BindText(sqlite3_stmt* s, int column, const std::string& text)
{
    sqlite3_bind_text(s, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The text is copied out because SQLite's pointer holds only until the next step, reset or
// finalise. NULL reads as an empty string.
std::string Text(sqlite3_stmt* s, int column)
{
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// The type is asked first, since SQLite would hand back NULL as 0.0 and an absent figure would
// look like a real one.
std::optional<double> OptionalDouble(sqlite3_stmt* s, int column)
{
    if (sqlite3_column_type(s, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(s, column);
}

std::optional<int32_t> OptionalInt(sqlite3_stmt* s, int column)
{
    if (sqlite3_column_type(s, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int(s, column);
}

// The statement must stand on a row and select exactly kColumns.
RecordingSummary SummaryOfRow(sqlite3_stmt* s)
{
    RecordingSummary r;
    r.path = Text(s, 0);
    r.stamp.size = sqlite3_column_int64(s, 1);
    r.stamp.mtimeNs = sqlite3_column_int64(s, 2);
    r.stamp.inode = sqlite3_column_int64(s, 3);
    r.kind = Text(s, 4);
    r.patientName = Text(s, 5);
    r.age = sqlite3_column_int(s, 6);
    r.sex = sqlite3_column_int(s, 7);
    r.height = sqlite3_column_int(s, 8);
    r.weight = sqlite3_column_int(s, 9);
    r.comments = Text(s, 10);
    r.startTime = Text(s, 11);
    r.startKey = Text(s, 12);
    r.samples = sqlite3_column_int(s, 13);
    r.desatIndex = OptionalDouble(s, 14);
    StandardFigures& f = r.standard;
    f.validSeconds = sqlite3_column_int(s, 15);
    f.meanSpO2 = OptionalDouble(s, 16);
    f.nadir = OptionalInt(s, 17);
    f.t90Percent = OptionalDouble(s, 18);
    f.ct90Minutes = OptionalDouble(s, 19);
    f.odi3 = OptionalDouble(s, 20);
    f.odi4 = OptionalDouble(s, 21);
    f.odi3Events = sqlite3_column_int(s, 22);
    f.odi4Events = sqlite3_column_int(s, 23);
    f.desaturationArea = OptionalDouble(s, 24);
    return r;
}

// The side files must go with the database: an old write-ahead log left behind could be applied to
// the new file. Errors are ignored because some of these files are normally missing. The
// connection must be closed first.
void RemoveDatabaseFiles(const std::string& path)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix, ignored);
}

} // namespace

std::string DefaultLibraryPath()
{
    // The per-user data folder's parent: the library sits beside the recordings'
    // fallback folder, whichever data directory the program uses.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts: "/data" gives /data/velora/library.sqlite, while
    // "data" is passed over for HOME.
    std::string base;
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : "") + "/.local/share";
    }
    return base + "/velora/library.sqlite";
}

bool PatientMatches(const std::string& name, const std::string& text)
{
    return text.empty() || FoldedCase(name).find(FoldedCase(text)) != std::wstring::npos;
}

CLibraryDatabase::~CLibraryDatabase()
{
    Close();
}

// The statements go before the connection, which sqlite3_close would otherwise refuse to close.
// The pointers are cleared so that a second Close does nothing and Put and Remove see that nothing
// is open.
void CLibraryDatabase::Close()
{
    sqlite3_finalize(m_put);
    sqlite3_finalize(m_remove);
    m_put = m_remove = nullptr;
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool CLibraryDatabase::Execute(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string CLibraryDatabase::LastError() const
{
    return m_db ? sqlite3_errmsg(m_db) : "no library is open";
}

// SQLite usually leaves a handle in m_db even when opening fails, so Open can still ask it for the
// reason and must then close it.
bool CLibraryDatabase::OpenFile(const std::string& path)
{
    Close();
    if (sqlite3_open_v2(path.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // WAL lets a reader (the window's list) go on while a scan writes, and a write
    // wait only for another write.
    return Execute("PRAGMA journal_mode=WAL") && Execute("PRAGMA synchronous=NORMAL");
}

// A file that is no SQLite database, or whose pages do not hold together, is
// damaged; one of another layout is as good as damaged to this program.
bool CLibraryDatabase::IsHealthy()
{
    // A check that cannot run returns false without setting m_damaged, as the file may merely be
    // busy; Open then decides by SQLite's error code.
    Statement check;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check.s, nullptr) != SQLITE_OK ||
        sqlite3_step(check.s) != SQLITE_ROW)
        return false;
    // Bad pages come back as ordinary rows, not as an error code, so the flag has to carry the
    // finding to Open.
    if (Text(check.s, 0) != "ok") {
        m_damaged = true;
        return false;
    }
    Statement version;
    if (sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &version.s, nullptr) != SQLITE_OK ||
        sqlite3_step(version.s) != SQLITE_ROW)
        return false;
    m_version = sqlite3_column_int(version.s, 0);
    // A new file has version 0 and passes, as does 1; a file marked 2 counts as damaged and will
    // be replaced.
    m_damaged = m_version != 0 && m_version != kSchemaVersion;
    return !m_damaged;
}

bool CLibraryDatabase::MakeSchema()
{
    // The version is written in the same transaction as the table, so it is never set without it.
    // If two connections both find version 0, the second waits, and IF NOT EXISTS makes its turn
    // harmless.
    const std::string create =
        "CREATE TABLE IF NOT EXISTS recordings ("
        "path TEXT PRIMARY KEY NOT NULL, size INTEGER NOT NULL, mtime_ns INTEGER NOT NULL, "
        "inode INTEGER NOT NULL, kind TEXT NOT NULL, patient_name TEXT NOT NULL, "
        "age INTEGER NOT NULL, sex INTEGER NOT NULL, height INTEGER NOT NULL, "
        "weight INTEGER NOT NULL, comments TEXT NOT NULL, start_time TEXT NOT NULL, "
        "start_key TEXT NOT NULL, samples INTEGER NOT NULL, desat_index REAL, "
        "valid_seconds INTEGER NOT NULL, mean_spo2 REAL, nadir INTEGER, t90_percent REAL, "
        "ct90_minutes REAL, odi3 REAL, odi4 REAL, odi3_events INTEGER NOT NULL, "
        "odi4_events INTEGER NOT NULL, desaturation_area REAL);"
        "CREATE INDEX IF NOT EXISTS recordings_newest ON recordings (start_key DESC, path);"
        "PRAGMA user_version=" +
        std::to_string(kSchemaVersion);
    // A library of this layout is only read here: a run that changes nothing writes
    // nothing, and so costs no checkpoint at its close.
    if (m_version != kSchemaVersion && !InTransaction([&] { return Execute(create.c_str()); }))
        return false;
    // The path is the primary key, so putting a known path replaces its whole row.
    const std::string put = std::string("INSERT OR REPLACE INTO recordings (") + kColumns +
                            ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
                            "?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25)";
    // Prepared last, because SQLite can only compile these once the table exists.
    return sqlite3_prepare_v2(m_db, put.c_str(), -1, &m_put, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(m_db, "DELETE FROM recordings WHERE path = ?1", -1, &m_remove,
                              nullptr) == SQLITE_OK;
}

bool CLibraryDatabase::Open(const std::string& path, std::string& error)
{
    m_rebuilt = false;
    m_damaged = false;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // The order matters: MakeSchema relies on the version IsHealthy has just read.
    if (OpenFile(path) && IsHealthy() && MakeSchema())
        return true;
    // Only damage makes the file anew. A file that is busy longer than we wait, or
    // that may not be written, is left as it is and the reason told.
    const int code = m_db != nullptr ? sqlite3_errcode(m_db) : SQLITE_CANTOPEN;
    // A text file gives SQLITE_NOTADB and goes on to be replaced; a locked library gives
    // SQLITE_BUSY and ends here, untouched.
    if (!m_damaged && code != SQLITE_CORRUPT && code != SQLITE_NOTADB) {
        error = LastError();
        if (m_db == nullptr)
            error = "cannot be opened";
        Close();
        return false;
    }
    // The index holds nothing the files do not: a damaged one is made anew.
    Close();
    RemoveDatabaseFiles(path);
    // IsHealthy is not run on the new file, so the version is set by hand: a 1 left from an
    // earlier Open would make MakeSchema skip creating the table.
    m_version = 0;
    if (!OpenFile(path) || !MakeSchema()) {
        error = LastError();
        Close();
        return false;
    }
    m_rebuilt = true;
    ShowUserMessage(wxString::FromUTF8("The library of recordings at " + path +
                                       " was damaged and has been made anew; a scan of the "
                                       "recordings' folders fills it again."),
                    "Message");
    return true;
}

bool CLibraryDatabase::Put(const RecordingSummary& r)
{
    if (m_put == nullptr)
        return false;
    sqlite3_stmt* s = m_put;
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    BindText(s, 1, r.path);
    // The stamp needs 64 bits: a time in nanoseconds outgrows a signed 32-bit integer after about
    // 2.1 seconds.
    sqlite3_bind_int64(s, 2, r.stamp.size);
    sqlite3_bind_int64(s, 3, r.stamp.mtimeNs);
    sqlite3_bind_int64(s, 4, r.stamp.inode);
    BindText(s, 5, r.kind);
    BindText(s, 6, r.patientName);
    sqlite3_bind_int(s, 7, r.age);
    sqlite3_bind_int(s, 8, r.sex);
    sqlite3_bind_int(s, 9, r.height);
    sqlite3_bind_int(s, 10, r.weight);
    BindText(s, 11, r.comments);
    BindText(s, 12, r.startTime);
    BindText(s, 13, r.startKey);
    sqlite3_bind_int(s, 14, r.samples);
    BindOptional(s, 15, r.desatIndex);
    const StandardFigures& f = r.standard;
    sqlite3_bind_int(s, 16, f.validSeconds);
    BindOptional(s, 17, f.meanSpO2);
    BindOptional(s, 18, f.nadir);
    BindOptional(s, 19, f.t90Percent);
    BindOptional(s, 20, f.ct90Minutes);
    BindOptional(s, 21, f.odi3);
    BindOptional(s, 22, f.odi4);
    sqlite3_bind_int(s, 23, f.odi3Events);
    sqlite3_bind_int(s, 24, f.odi4Events);
    BindOptional(s, 25, f.desaturationArea);
    const bool done = sqlite3_step(s) == SQLITE_DONE;
    // Reset on failure too, so that the statement holds nothing open when the caller commits or
    // rolls back.
    sqlite3_reset(s);
    return done;
}

// A path that is not in the index also gives true, since deleting no row is still success;
// IndexRecording can therefore remove a path without looking it up.
bool CLibraryDatabase::Remove(const std::string& path)
{
    if (m_remove == nullptr)
        return false;
    sqlite3_reset(m_remove);
    BindText(m_remove, 1, path);
    const bool done = sqlite3_step(m_remove) == SQLITE_DONE;
    sqlite3_reset(m_remove);
    return done;
}

// A failed query gives an empty map, just as an empty index does; ScanLibrary then reads every
// file it found as new.
std::map<std::string, FileStamp> CLibraryDatabase::Stamps()
{
    std::map<std::string, FileStamp> stamps;
    Statement s;
    if (m_db == nullptr ||
        sqlite3_prepare_v2(m_db, "SELECT path, size, mtime_ns, inode FROM recordings", -1, &s.s,
                           nullptr) != SQLITE_OK)
        return stamps;
    // The values fill FileStamp by position, so the SELECT must keep the order size, time, inode.
    while (sqlite3_step(s.s) == SQLITE_ROW)
        stamps[Text(s.s, 0)] = FileStamp{sqlite3_column_int64(s.s, 1), sqlite3_column_int64(s.s, 2),
                                         sqlite3_column_int64(s.s, 3)};
    return stamps;
}

std::vector<RecordingSummary> CLibraryDatabase::List(const std::string& patient)
{
    std::vector<RecordingSummary> rows;
    Statement s;
    // A recording without a start time has an empty key, so it sorts after every
    // dated one.
    const std::string sql =
        std::string("SELECT ") + kColumns + " FROM recordings ORDER BY start_key DESC, path";
    if (m_db == nullptr || sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s.s, nullptr) != SQLITE_OK)
        return rows;
    // The name is matched here and not in SQL, because SQLite's own LIKE ignores case for ASCII
    // letters only. Every row is read, however narrow the search.
    while (sqlite3_step(s.s) == SQLITE_ROW) {
        RecordingSummary row = SummaryOfRow(s.s);
        if (PatientMatches(row.patientName, patient))
            rows.push_back(std::move(row));
    }
    return rows;
}
