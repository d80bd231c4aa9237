#pragma once

#include <atomic>

// While it lives, the user's requests to stop (Ctrl+C, or the system's request to
// end) set `flag` instead of ending the process, so that work can stop between two
// steps and not in the middle of a write; the previous handling comes back with the
// guard's end. One at a time.
class ScopedStopFlag
{
public:
    explicit ScopedStopFlag(std::atomic<bool>& flag);
    ~ScopedStopFlag();
    ScopedStopFlag(const ScopedStopFlag&) = delete;
    ScopedStopFlag& operator=(const ScopedStopFlag&) = delete;
};
