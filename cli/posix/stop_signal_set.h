#pragma once

#include <csignal>

// The signals that ask velora-cli to stop: Ctrl+C and the system's request to end.
inline sigset_t StopSignalSet()
{
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    return stops;
}
