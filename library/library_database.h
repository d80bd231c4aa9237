#pragma once

#include "library/recording_summary.h"

#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// $XDG_DATA_HOME/velora/library.sqlite, by default ~/.local/share/velora/: where the
// program and velora-cli keep their library of recordings unless told otherwise.
std::string DefaultLibraryPath();

// The index of recordings in an SQLite file. It is a cache of what the files say: a
// file that is damaged, or of another layout, is started anew, and the next scan
// fills it again. Several connections, in this process or others, may use one file
// at once: it is kept in WAL mode and a connection waits for another's write rather
// than fail. One connection belongs to one thread at a time.
class CLibraryDatabase
{
public:
    CLibraryDatabase() = default;
    ~CLibraryDatabase();
    CLibraryDatabase(const CLibraryDatabase&) = delete;
    CLibraryDatabase& operator=(const CLibraryDatabase&) = delete;

    // Opens the file at `path`, creating it and its folder when missing. False with
    // the reason in `error` when it can be neither opened nor made anew. A damaged
    // file is replaced, and the user told so.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return m_db != nullptr; }
    // Whether Open found the file damaged and made it anew.
    bool WasRebuilt() const { return m_rebuilt; }

    // Runs `work` in one write transaction: all of it is kept, or none.
    template <typename Work> bool InTransaction(Work work)
    {
        if (!Execute("BEGIN IMMEDIATE"))
            return false;
        if (!work()) {
            Execute("ROLLBACK");
            return false;
        }
        return Execute("COMMIT") || (Execute("ROLLBACK"), false);
    }

    bool Put(const RecordingSummary& summary);
    bool Remove(const std::string& path);

    // Every indexed path with the stamp of the file it was read from.
    std::map<std::string, FileStamp> Stamps();
    // The recordings whose patient name holds `patient` (any case; all when empty),
    // newest first; those without a start time last, by path.
    std::vector<RecordingSummary> List(const std::string& patient = std::string());

    // The last error of the connection, in SQLite's words.
    std::string LastError() const;

private:
    bool OpenFile(const std::string& path);
    bool IsHealthy();
    bool MakeSchema();
    bool Execute(const char* sql);
    void Close();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_remove = nullptr;
    bool m_rebuilt = false;
    bool m_damaged = false; // the open file's pages or layout are not ours
    int m_version = 0;      // the layout the open file has, 0 when new
};

// Whether a patient name holds `text`, compared without regard to case.
bool PatientMatches(const std::string& name, const std::string& text);
// UTF-8 text with its case folded by Unicode's rules, whatever the process's locale.
std::wstring FoldedCase(const std::string& text);
