#pragma once

#include "data/device_frame.h"
#include "data/session_data.h"
#include "data/user_message.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include <wx/file.h>

// A broken property stops the fuzzer as a crash would, with the reason first.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);  \
            __builtin_trap();                                                                      \
        }                                                                                          \
    } while (0)

// The readers open wxFiles; the input goes to a file in memory of exactly its size,
// so that a length check in a reader sees what a real file would show.
class CMemoryFile
{
public:
    CMemoryFile(const uint8_t* data, size_t size)
    {
        const int fd = ::memfd_create("velora-fuzz", MFD_CLOEXEC);
        FUZZ_CHECK(fd >= 0);
        for (size_t done = 0; done < size;) {
            const ssize_t wrote = ::write(fd, data + done, size - done);
            FUZZ_CHECK(wrote > 0);
            done += static_cast<size_t>(wrote);
        }
        ::lseek(fd, 0, SEEK_SET);
        m_file.Attach(fd);
    }
    CMemoryFile() : CMemoryFile(nullptr, 0) {}

    wxFile& File() { return m_file; }

    std::vector<uint8_t> Contents()
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(m_file.Length()));
        m_file.Seek(0);
        FUZZ_CHECK(bytes.empty() ||
                   m_file.Read(bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
        return bytes;
    }

private:
    wxFile m_file;
};

// A record emptied for the next input. The program allocates a record's store once;
// allocating one per input would cost the fuzzer more than the reading it tests.
inline CSessionData& EmptyRecord(size_t slot = 0)
{
    static CSessionData records[3];
    CSessionData& record = records[slot];
    record.Reset();
    return record;
}

// An empty record that holds a recording: opening a file replaces it.
inline CSessionData& RecordWithRecording()
{
    CSessionData& record = EmptyRecord();
    DecodeFrame(record, EncodeHeaderFrame(12, 30));
    DecodeFrame(record, EncodeFrame({0, 97}));
    record.ReplaceArtifacts({{0, 1}});
    return record;
}

// Whether the last analysis pass covered exactly the stored samples, none blanked;
// an empty record has no results at all. The only place where the targets that
// open files read the analysis results, so that a change of where they are kept is
// met here.
inline bool AnalysedAsStored(const CSessionData& record)
{
    const uint32_t count = record.StoredCount();
    const SessionAnalysis& analysis = record.Analysis();
    if (analysis.m_spo2Series.size() != count || analysis.m_pulseSeries.size() != count)
        return false;
    int64_t histogram = 0;
    for (int v = 0; v < 256; ++v)
        histogram += analysis.m_spo2Histogram[v];
    if (histogram != count)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const Sample* s = record.SampleAt(i);
        if (analysis.m_spo2Series[i] != s->spo2 || analysis.m_pulseSeries[i] != s->pulse)
            return false;
    }
    return true;
}

struct UserMessage
{
    std::string text;
    std::string title;
};

// What the readers tell the user, kept for the checks instead of printed.
class CMessageRecorder
{
public:
    CMessageRecorder()
    {
        SetUserMessageSink([this](const wxString& text, const wxString& title, long) {
            m_messages.push_back({text.utf8_string(), title.utf8_string()});
        });
    }
    ~CMessageRecorder() { SetUserMessageSink(nullptr); }
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

    const std::vector<UserMessage>& Messages() const { return m_messages; }

private:
    std::vector<UserMessage> m_messages;
};

// The environment of the test suite: dates and numbers read the same on every
// machine.
inline void UseTestEnvironment()
{
    ::setenv("TZ", "UTC", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
}
