#include "cli/stop_flag.h"
#include "cli/windows/console_stop.h"

#include <windows.h>

namespace {

std::atomic<bool>* g_flag = nullptr;

// The console calls the handler on a thread of its own.
BOOL WINAPI SetFlag(DWORD type)
{
    if (ConsoleStopName(type) == nullptr)
        return FALSE;
    if (g_flag != nullptr)
        *g_flag = true;
    return TRUE;
}

} // namespace

ScopedStopFlag::ScopedStopFlag(std::atomic<bool>& flag)
{
    g_flag = &flag;
    SetConsoleCtrlHandler(SetFlag, TRUE);
}

ScopedStopFlag::~ScopedStopFlag()
{
    SetConsoleCtrlHandler(SetFlag, FALSE);
    g_flag = nullptr;
}
