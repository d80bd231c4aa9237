#include "cli/stop_signals.h"
#include "cli/posix/stop_signal_set.h"

#include <ctime>

#include <pthread.h>

// Blocked before other threads start, so that they inherit the mask and the signals
// wait for the main thread's sigtimedwait.
StopSignals::StopSignals()
{
    const sigset_t stops = StopSignalSet();
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
}

StopSignals::~StopSignals() = default;

bool StopSignals::Wait(std::chrono::milliseconds timeout)
{
    const sigset_t stops = StopSignalSet();
    timespec wait{};
    wait.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    wait.tv_nsec = static_cast<long>(timeout.count() % 1000) * 1000000L;
    return sigtimedwait(&stops, nullptr, &wait) > 0;
}
