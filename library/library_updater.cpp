/*
 * Passes queued recordings one by one to the library index on a worker thread. Add queues a path
 * and starts the thread on first use, Run takes the paths out, and Wait returns once the queue is
 * empty and no recording is in work. The queue and both flags are shared under one mutex.
 */
#include "library/library_updater.h"
#include "data/user_message.h"
#include "library/library_database.h"
#include "library/library_scan.h"

CLibraryUpdater::CLibraryUpdater(std::string libraryPath,
                                 std::function<void(const std::string&)> added)
    : m_libraryPath(std::move(libraryPath)), m_added(std::move(added))
{
}

CLibraryUpdater::~CLibraryUpdater()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
        // Recordings still queued are dropped, but one already in work is finished, since the join
        // waits for it.
        m_queue.clear();
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CLibraryUpdater::Add(const std::string& recordingPath)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(recordingPath);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
    }
    m_changed.notify_all();
}

void CLibraryUpdater::Wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void CLibraryUpdater::Run()
{
    // The library is a convenience: what goes wrong with it is no news for the user
    // at a save or an open, and the Library window says it when opened.
    ScopedThreadUserMessageSink quiet([](const wxString&, const wxString&, long) {});
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_ending || !m_queue.empty(); });
        if (m_ending)
            return;
        const std::string path = m_queue.front();
        m_queue.pop_front();
        // Set before the lock is released, or Wait could take the emptied queue for finished work.
        m_busy = true;
        lock.unlock();
        CLibraryDatabase db;
        std::string reason;
        const bool added = db.Open(m_libraryPath, reason) && IndexRecording(db, path, reason);
        if (added && m_added)
            m_added(path);
        lock.lock();
        m_busy = false;
        // Worker and waiters share this condition, so all are woken and each checks its own.
        m_changed.notify_all();
    }
}
