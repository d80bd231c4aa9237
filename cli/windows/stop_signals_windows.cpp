#include "cli/stop_signals.h"

#include <windows.h>

namespace {

// The console calls the handler on a thread of its own; the event carries the
// request to the main thread.
HANDLE g_stopEvent = nullptr;

BOOL WINAPI OnConsoleControl(DWORD type)
{
    switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        SetEvent(g_stopEvent);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

StopSignals::StopSignals()
{
    g_stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

StopSignals::~StopSignals()
{
    SetConsoleCtrlHandler(OnConsoleControl, FALSE);
    CloseHandle(g_stopEvent);
    g_stopEvent = nullptr;
}

bool StopSignals::Wait(std::chrono::milliseconds timeout)
{
    return WaitForSingleObject(g_stopEvent, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}
