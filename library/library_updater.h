#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Adds recordings to the library on a thread of its own, one after another in the
// order given, so that whoever saved or opened them never waits for the reading or
// for another program's write to the index. The thread starts with the first
// recording and ends with the updater.
class CLibraryUpdater
{
public:
    // `added` is called on the updater's thread after each recording was written.
    CLibraryUpdater(std::string libraryPath, std::function<void(const std::string&)> added);
    ~CLibraryUpdater();
    CLibraryUpdater(const CLibraryUpdater&) = delete;
    CLibraryUpdater& operator=(const CLibraryUpdater&) = delete;

    void Add(const std::string& recordingPath);
    // Waits until every recording given so far is written (for tests and the bench).
    void Wait();

private:
    void Run();

    std::string m_libraryPath;
    std::function<void(const std::string&)> m_added;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_queue;
    bool m_busy = false;
    bool m_ending = false;
    std::thread m_thread;
};
