#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CLibraryDatabase;

// What a scan did to the index.
struct ScanCounts
{
    int added = 0;   // recordings new to the index
    int updated = 0; // recordings read again because their file changed
    int removed = 0; // entries whose file is gone
    int refused = 0; // files that look like recordings but cannot be opened
    bool interrupted = false;
    std::string error; // why the index could not be written, when it could not
};

// "N added, M updated, K removed, R refused"
std::string ScanCountsText(const ScanCounts& counts);

struct ScanControl
{
    // Set from anywhere (a signal, the window closing) to stop the scan; what was
    // written until then stays, and the index stays whole.
    const std::atomic<bool>* stop = nullptr;
    // A refused file and the reason, one call each, on the scanning thread.
    std::function<void(const std::string& path, const std::string& reason)> refused;
    // Files read so far of those that had to be read, on the scanning thread.
    std::function<void(size_t done, size_t total)> progress;
    // Threads that read files; 0 takes one per core.
    unsigned threads = 0;
};

// Brings the index up to date with the recordings under `folders` (followed into
// subfolders; a folder reached twice through links is walked once): new files are
// read and added, files whose size, time or inode changed are read again, entries
// of files no longer there are dropped. A file counts as a recording by its content;
// one of another kind is passed over unless its name says it is a recording (".velR",
// ".vel", ".edf", ".csv"), and then it is refused. Velora's own CSV beside a session
// file of the same name is the same night and is passed over. Special files, links
// that lead nowhere and unreadable files are refused.
ScanCounts ScanLibrary(CLibraryDatabase& db, const std::vector<std::string>& folders,
                       const ScanControl& control = ScanControl());

// Reads the recording at `path` into the index, or drops its entry when it is
// refused. False, with the reason, when refused or not written.
bool IndexRecording(CLibraryDatabase& db, const std::string& path, std::string& reason);
