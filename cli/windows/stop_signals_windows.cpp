#include "cli/stop_signals.h"
#include "cli/windows/console_stop.h"

#include <windows.h>

namespace {

// The console calls the handler on a thread of its own; the event carries the
// request to the main thread.
HANDLE g_stopEvent = nullptr;

BOOL WINAPI OnConsoleControl(DWORD type)
{
    if (ConsoleStopName(type) == nullptr)
        return FALSE;
    SetEvent(g_stopEvent);
    return TRUE;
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
