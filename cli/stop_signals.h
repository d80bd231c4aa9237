#pragma once

#include <chrono>

// The user's requests to stop (Ctrl+C, or the system's request to end), held for the
// main thread to notice instead of ending the program, so that what arrived is saved.
// Made before any other thread starts; one at a time.
class StopSignals
{
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Waits up to `timeout` for a request; true when one came.
    bool Wait(std::chrono::milliseconds timeout);
};
