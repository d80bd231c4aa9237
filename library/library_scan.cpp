#include "library/library_scan.h"
#include "interchange/recording_open.h"
#include "library/file_facts.h"
#include "library/library_database.h"
#include "library/recording_summary.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace {

struct FoundFile
{
    std::string path;
    FileStamp stamp;
    bool known = false; // in the index already, from an older version of the file
};

struct Refusal
{
    std::string path;
    std::string reason;
};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ExtensionOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : Lower(name.substr(dot));
}

bool HasRecordingName(const std::string& name)
{
    const std::string ext = ExtensionOf(name);
    return ext == ".velr" || ext == ".vel" || ext == ".edf" || ext == ".csv";
}

// name.csv beside name.velR (or name.vel) is the CSV a save writes with every
// session: the same night again.
bool IsCsvOfSession(const std::string& name, const std::set<std::string>& lowerNames)
{
    if (ExtensionOf(name) != ".csv")
        return false;
    const std::string stem = Lower(name.substr(0, name.size() - 4));
    return lowerNames.count(stem + ".velr") != 0 || lowerNames.count(stem + ".vel") != 0;
}

bool Stopped(const ScanControl& control)
{
    return control.stop != nullptr && control.stop->load();
}

class Walker
{
public:
    Walker(const ScanControl& control, std::vector<FoundFile>& files,
           std::vector<Refusal>& refusals)
        : m_control(control), m_files(files), m_refusals(refusals)
    {
    }

    // False when stopped.
    bool WalkFolder(const std::string& dir, const FileFacts& info)
    {
        if (Stopped(m_control))
            return false;
        // A link back to a folder above, or two links to one folder: walked once.
        if (!m_visited.insert({info.volume, info.stamp.inode}).second)
            return true;
        std::vector<std::string> names;
        std::string reason;
        if (!FolderNames(dir, names, reason)) {
            m_refusals.push_back({dir, reason});
            return true;
        }
        std::sort(names.begin(), names.end());
        std::set<std::string> lowerNames;
        for (const std::string& name : names)
            lowerNames.insert(Lower(name));

        for (const std::string& name : names) {
            // A root ("/", "C:/") ends in its separator already.
            const std::string path = dir.back() == '/' ? dir + name : dir + "/" + name;
            if (!Visit(path, name, lowerNames))
                return false;
        }
        return true;
    }

    bool Visit(const std::string& path, const std::string& name,
               const std::set<std::string>& lowerNames)
    {
        FileFacts info;
        std::string reason;
        if (!FactsOf(path, info, reason)) {
            // A link that leads nowhere, or round in a circle.
            m_refusals.push_back({path, reason});
            return true;
        }
        if (info.kind == FileFacts::Kind::Folder)
            return WalkFolder(path, info);
        if (info.kind != FileFacts::Kind::Regular) {
            m_refusals.push_back({path, "It is not a regular file."});
            return true;
        }
        if (IsCsvOfSession(name, lowerNames))
            return true;
        FoundFile file;
        file.path = path;
        file.stamp = info.stamp;
        m_files.push_back(std::move(file));
        return true;
    }

private:
    const ScanControl& m_control;
    std::vector<FoundFile>& m_files;
    std::vector<Refusal>& m_refusals;
    std::set<std::pair<uint64_t, int64_t>> m_visited;
};

std::string Normalised(const std::string& folder)
{
    // Forward slashes on every system, as the walk joins names with them.
    std::string path = std::filesystem::absolute(folder).lexically_normal().generic_string();
    // A drive's root keeps its slash: "C:" alone is the drive's current folder.
    while (path.size() > 1 && path.back() == '/' && !(path.size() == 3 && path[1] == ':'))
        path.pop_back();
    return path;
}

bool IsUnder(const std::string& path, const std::string& root)
{
    if (root == "/")
        return true;
    if (root.back() == '/')
        return path.size() > root.size() && path.compare(0, root.size(), root) == 0;
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
           path[root.size()] == '/';
}

enum class ReadOutcome
{
    Stored,
    Refused,
    NotARecording,
};

struct ReadResult
{
    ReadOutcome outcome = ReadOutcome::NotARecording;
    bool known = false;
    std::string path;
    RecordingSummary summary;
    std::string reason;
};

// A file of no kind Velora reads whose name does not claim one either is none of
// the library's business.
bool LooksLikeRecording(const std::string& path)
{
    uint8_t head[4096];
    const long got = ReadHead(path, head, sizeof head);
    // A file that cannot be read is refused by the reading, with the system's reason.
    return got < 0 ||
           (got > 0 && RecordingKindOf(head, static_cast<size_t>(got)) != RecordingKind::Unknown);
}

ReadResult ReadFile(const FoundFile& file)
{
    ReadResult result;
    result.known = file.known;
    result.path = file.path;
    const std::string name = file.path.substr(file.path.rfind('/') + 1);
    if (!HasRecordingName(name) && !LooksLikeRecording(file.path))
        return result;
    result.outcome = SummariseRecording(file.path, result.summary, result.reason)
                         ? ReadOutcome::Stored
                         : ReadOutcome::Refused;
    return result;
}

// Reads the files on worker threads and hands each result to `take` on the calling
// thread, in batches as they come.
template <typename Take>
void ReadInParallel(const std::vector<FoundFile>& files, const ScanControl& control, Take take)
{
    unsigned threads = control.threads != 0 ? control.threads : std::thread::hardware_concurrency();
    threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(files.size())));
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<ReadResult> results;
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    unsigned finished = 0;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < files.size() && !Stopped(control) && !failed; i = next++) {
                ReadResult result = ReadFile(files[i]);
                std::lock_guard<std::mutex> lock(mutex);
                results.push_back(std::move(result));
                ready.notify_one();
            }
            std::lock_guard<std::mutex> lock(mutex);
            ++finished;
            ready.notify_one();
        });
    }
    bool more = true;
    while (more) {
        std::deque<ReadResult> batch;
        {
            std::unique_lock<std::mutex> lock(mutex);
            ready.wait(lock, [&] { return !results.empty() || finished == threads; });
            batch.swap(results);
            more = finished != threads || !batch.empty();
        }
        if (!batch.empty() && !take(batch)) {
            // The workers finish the file each one is on, and stop.
            failed = true;
            break;
        }
    }
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace

std::string ScanCountsText(const ScanCounts& c)
{
    return std::to_string(c.added) + " added, " + std::to_string(c.updated) + " updated, " +
           std::to_string(c.removed) + " removed, " + std::to_string(c.refused) + " refused";
}

ScanCounts ScanLibrary(CLibraryDatabase& db, const std::vector<std::string>& folders,
                       const ScanControl& control)
{
    ScanCounts counts;
    std::vector<FoundFile> found;
    std::vector<Refusal> refusals;
    std::vector<std::string> walked;
    Walker walker(control, found, refusals);
    for (const std::string& folder : folders) {
        const std::string root = Normalised(folder);
        FileFacts info;
        std::string reason;
        if (!FactsOf(root, info, reason)) {
            refusals.push_back({root, reason});
            continue;
        }
        const bool complete = info.kind == FileFacts::Kind::Folder
                                  ? walker.WalkFolder(root, info)
                                  : walker.Visit(root, root.substr(root.rfind('/') + 1), {});
        if (!complete) {
            // Nothing is written from a walk cut short: what it did not reach is not gone.
            counts.interrupted = true;
            return counts;
        }
        walked.push_back(root);
    }

    auto tellRefused = [&](const std::string& path, const std::string& reason) {
        ++counts.refused;
        if (control.refused)
            control.refused(path, reason);
    };
    for (const Refusal& r : refusals)
        tellRefused(r.path, r.reason);

    // What the index holds against what is on disk: unchanged entries stay as they
    // are; entries of changed files and of files gone are dropped at once, so that no
    // figure of an older file is listed while the new one is read, or after a stop.
    std::map<std::string, FileStamp> indexed = db.Stamps();
    std::vector<FoundFile> toRead;
    std::set<std::string> present;
    for (FoundFile& file : found) {
        present.insert(file.path);
        auto entry = indexed.find(file.path);
        if (entry != indexed.end() && entry->second == file.stamp)
            continue;
        file.known = entry != indexed.end();
        toRead.push_back(file);
    }
    // Entries from elsewhere (a file opened or saved outside these folders) are
    // looked at too: dropped when their file is gone, read again when it changed.
    std::vector<std::string> gone;
    for (const auto& entry : indexed) {
        const std::string& path = entry.first;
        const FileStamp& stamp = entry.second;
        const bool inScan = std::any_of(walked.begin(), walked.end(), [&](const std::string& root) {
            return path == root || IsUnder(path, root);
        });
        if (inScan) {
            if (present.count(path) == 0)
                gone.push_back(path);
            continue;
        }
        FileStamp now;
        std::string reason;
        if (!StampOf(path, now, reason)) {
            if (errno == ENOENT || errno == ENOTDIR)
                gone.push_back(path);
        } else if (now != stamp) {
            toRead.push_back(FoundFile{path, now, true});
        }
    }
    const bool anyKnown =
        std::any_of(toRead.begin(), toRead.end(), [](const FoundFile& file) { return file.known; });
    const bool dropped = (gone.empty() && !anyKnown) || db.InTransaction([&] {
        for (const std::string& path : gone)
            if (!db.Remove(path))
                return false;
        for (const FoundFile& file : toRead)
            if (file.known && !db.Remove(file.path))
                return false;
        return true;
    });
    if (!dropped) {
        counts.error = db.LastError();
        return counts;
    }
    counts.removed = static_cast<int>(gone.size());

    size_t done = 0;
    ReadInParallel(toRead, control, [&](std::deque<ReadResult>& batch) {
        const bool written = db.InTransaction([&] {
            for (const ReadResult& r : batch)
                if (r.outcome == ReadOutcome::Stored && !db.Put(r.summary))
                    return false;
            return true;
        });
        if (!written) {
            counts.error = db.LastError();
            return false;
        }
        for (const ReadResult& r : batch) {
            if (r.outcome == ReadOutcome::Stored)
                ++(r.known ? counts.updated : counts.added);
            else if (r.outcome == ReadOutcome::Refused)
                tellRefused(r.path, r.reason);
        }
        done += batch.size();
        if (control.progress)
            control.progress(done, toRead.size());
        return true;
    });
    counts.interrupted = Stopped(control);
    return counts;
}

bool IndexRecording(CLibraryDatabase& db, const std::string& path, std::string& reason)
{
    const std::string full = Normalised(path);
    RecordingSummary summary;
    if (!SummariseRecording(full, summary, reason)) {
        db.InTransaction([&] { return db.Remove(full); });
        return false;
    }
    if (!db.InTransaction([&] { return db.Put(summary); })) {
        reason = db.LastError();
        return false;
    }
    return true;
}
