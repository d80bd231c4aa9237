/*
 * Fetches the system's message for an error number and trims it to fit inside a sentence.
 */
#include "data/windows/system_error_text.h"

#include <windows.h>

wxString SystemErrorText(unsigned long error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    wxString reason = length > 0 ? wxString(text, length)
                                 : wxString::Format("system error %lu", error);
    LocalFree(text);
    // The line end goes first: in "Access is denied.\r\n" the full stop is last only after that.
    reason.Trim();
    if (reason.EndsWith("."))
        reason.RemoveLast();
    return reason;
}
