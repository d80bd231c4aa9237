#include "cli/import_stream.h"
#include "cli/windows/console_stop.h"
#include "data/windows/system_error_text.h"

#include <io.h>

#include <windows.h>

#include <wx/string.h>

namespace {

// The console calls the handler on a thread of its own; the event carries the
// request to the reading.
HANDLE g_stopEvent = nullptr;
const char* g_stopName = "";

BOOL WINAPI OnConsoleControl(DWORD type)
{
    const char* name = ConsoleStopName(type);
    if (name == nullptr)
        return FALSE;
    g_stopName = name;
    SetEvent(g_stopEvent);
    return TRUE;
}

} // namespace

CImportStream::CImportStream(const std::string& path)
{
    const HANDLE file =
        CreateFileW(wxString::FromUTF8(path).wc_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        m_error = SystemErrorText(GetLastError()).utf8_string();
        return;
    }
    m_fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
    if (m_fd < 0) {
        CloseHandle(file);
        m_error = SystemErrorText(ERROR_INVALID_HANDLE).utf8_string();
        return;
    }
    g_stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

CImportStream::~CImportStream()
{
    if (m_fd < 0)
        return;
    SetConsoleCtrlHandler(OnConsoleControl, FALSE);
    CloseHandle(g_stopEvent);
    g_stopEvent = nullptr;
    _close(m_fd);
}

bool CImportStream::IsOpen() const
{
    return m_fd >= 0;
}

// A file on a disk is read up to its end as it is now, as on Linux; a stop is seen
// between two reads.
long CImportStream::Read(uint8_t* buffer, size_t size)
{
    if (WaitForSingleObject(g_stopEvent, 0) == WAIT_OBJECT_0) {
        m_stop = g_stopName;
        return 0;
    }
    DWORD got = 0;
    const DWORD wanted = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    if (!ReadFile(reinterpret_cast<HANDLE>(_get_osfhandle(m_fd)), buffer, wanted, &got, nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
            return 0;
        m_error = SystemErrorText(error).utf8_string();
        return -1;
    }
    return static_cast<long>(got);
}
