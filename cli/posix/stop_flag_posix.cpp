#include "cli/stop_flag.h"

#include <csignal>

namespace {

std::atomic<bool>* g_flag = nullptr;
struct sigaction g_int = {};
struct sigaction g_term = {};

void SetFlag(int)
{
    if (g_flag != nullptr)
        *g_flag = true;
}

} // namespace

ScopedStopFlag::ScopedStopFlag(std::atomic<bool>& flag)
{
    g_flag = &flag;
    struct sigaction action = {};
    action.sa_handler = SetFlag;
    // The files being read when the signal comes are read to their end.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &g_int);
    sigaction(SIGTERM, &action, &g_term);
}

ScopedStopFlag::~ScopedStopFlag()
{
    sigaction(SIGINT, &g_int, nullptr);
    sigaction(SIGTERM, &g_term, nullptr);
    g_flag = nullptr;
}
