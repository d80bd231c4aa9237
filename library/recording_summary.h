#pragma once

#include "analysis/standard_indices.h"

#include <cstdint>
#include <optional>
#include <string>

// What tells one version of a file from another without reading it: a file
// replaced under the same name (a new inode), rewritten (size or time) or touched
// is read again.
struct FileStamp
{
    int64_t size = 0;
    int64_t mtimeNs = 0;
    int64_t inode = 0;
};

inline bool operator==(const FileStamp& a, const FileStamp& b)
{
    return a.size == b.size && a.mtimeNs == b.mtimeNs && a.inode == b.inode;
}
inline bool operator!=(const FileStamp& a, const FileStamp& b)
{
    return !(a == b);
}

// The standard indices of a night as figures alone, without the drops they were
// counted from: what a list of nights keeps of them.
struct StandardFigures
{
    int32_t validSeconds = 0;
    std::optional<double> meanSpO2;
    std::optional<int32_t> nadir;
    std::optional<double> t90Percent;
    std::optional<double> ct90Minutes;
    std::optional<double> odi3;
    std::optional<double> odi4;
    int32_t odi3Events = 0;
    int32_t odi4Events = 0;
    std::optional<double> desaturationArea;
};

StandardFigures StandardFiguresOf(const StandardIndices& indices);

// One recording as the library lists it. Texts are UTF-8.
struct RecordingSummary
{
    std::string path;
    FileStamp stamp;
    std::string kind; // "session", "edf" or "csv"
    std::string patientName;
    int32_t age = 0;
    int32_t sex = 0;
    int32_t height = 0;
    int32_t weight = 0;
    std::string comments;
    std::string startTime; // as the header gives it, "MM/DD/YY HH:MM:SS"
    // "YYYY-MM-DD HH:MM:SS" from the start time, empty when it has none: the key the
    // list is ordered by, newest first.
    std::string startKey;
    int32_t samples = 0;
    // Desaturation events per hour of recording under the default criteria, as the
    // report's "Index (1/hr)"; none for an empty recording.
    std::optional<double> desatIndex;
    StandardFigures standard;
};

// The stamp of the file at `path`, following links. False (with the system's reason
// in `reason`) when it cannot be had.
bool StampOf(const std::string& path, FileStamp& stamp, std::string& reason);

// "YYYY-MM-DD HH:MM:SS" of a header's start text, empty when it is not one. The
// two-digit year is of this century.
std::string StartKeyOf(const std::string& startTime);

// Opens the recording at `path` (any kind Velora reads), analyses it under the
// default criteria and fills `summary`, path and stamp included. False when the
// file is refused; `reason` then holds the program's message. The calling thread's
// messages are kept from the user while it reads, so that it may run on a worker.
bool SummariseRecording(const std::string& path, RecordingSummary& summary, std::string& reason);
