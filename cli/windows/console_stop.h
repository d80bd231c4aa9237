#pragma once

#include <windows.h>

// The name of a console control event that asks the program to stop, as the user
// is told it; null for any other event.
inline const char* ConsoleStopName(DWORD type)
{
    switch (type) {
    case CTRL_C_EVENT:
        return "Ctrl+C";
    case CTRL_BREAK_EVENT:
        return "Ctrl+Break";
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        return "the system's request to end";
    default:
        return nullptr;
    }
}
