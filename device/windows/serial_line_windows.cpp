#include "device/port_name.h"
#include "device/serial_line.h"
#include "device/windows/comm_settings.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include <windows.h>

namespace {

// A wait's read ends this long after it began, or a short gap after its first byte,
// with what arrived, and a wait that saw nothing starts again. A read that waited
// for its buffer to fill would keep the end of a recording until the next one.
constexpr DWORD kReadSliceMs = 100;
constexpr DWORD kReadGapMs = 10;
constexpr size_t kWaitBufferSize = 4096;

class WindowsSerialLine : public SerialLine
{
public:
    WindowsSerialLine(HANDLE port, HANDLE stop, HANDLE waitDone, HANDLE readDone)
        : m_port(port), m_stop(stop), m_waitDone(waitDone), m_readDone(readDone)
    {
    }
    ~WindowsSerialLine() override
    {
        CloseHandle(m_port);
        CloseHandle(m_stop);
        CloseHandle(m_waitDone);
        CloseHandle(m_readDone);
    }
    WindowsSerialLine(const WindowsSerialLine&) = delete;
    WindowsSerialLine& operator=(const WindowsSerialLine&) = delete;

    // What the last wait took, and what the driver holds beyond it. A driver that
    // cannot tell (Wine's stand-in for a port) still has the wait's bytes counted.
    long BytesHeld() override
    {
        DWORD errors = 0;
        COMSTAT status = {};
        const bool known = ClearCommError(m_port, &errors, &status) != 0;
        std::lock_guard<std::mutex> hold(m_pendingLock);
        if (!known)
            return m_pending.empty() ? -1 : static_cast<long>(m_pending.size());
        return static_cast<long>(m_pending.size() + status.cbInQue);
    }

    // Bytes the last wait took from the driver come first, in the order they came.
    long ReadHeld(unsigned char* buffer, size_t length, int& error) override
    {
        {
            std::lock_guard<std::mutex> hold(m_pendingLock);
            if (!m_pending.empty()) {
                const size_t n = std::min(length, m_pending.size());
                std::memcpy(buffer, m_pending.data(), n);
                m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(n));
                return static_cast<long>(n);
            }
        }
        DWORD got = 0;
        if (!Read(m_readDone, buffer, static_cast<DWORD>(length), got, error))
            return -1;
        return static_cast<long>(got);
    }

    void Purge() override
    {
        PurgeComm(m_port, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
        std::lock_guard<std::mutex> hold(m_pendingLock);
        m_pending.clear();
    }

    // The wait is a read that returns with the bytes of one slice; what it took is
    // kept for ReadHeld.
    LineWait WaitForBytes(int& error) override
    {
        for (;;) {
            if (WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0)
                return LineWait::Stopped;
            // Bytes that arrived before a hang-up are handed over first; the wait
            // after them reports the break.
            {
                std::lock_guard<std::mutex> hold(m_pendingLock);
                if (!m_pending.empty())
                    return LineWait::Readable;
            }
            unsigned char bytes[kWaitBufferSize];
            DWORD got = 0;
            OVERLAPPED request = {};
            request.hEvent = m_waitDone;
            ResetEvent(m_waitDone);
            if (!ReadFile(m_port, bytes, sizeof bytes, &got, &request)) {
                const DWORD started = GetLastError();
                // Wine ends a read whose slice passed as a failure; it took nothing.
                if (started == ERROR_TIMEOUT)
                    continue;
                if (started != ERROR_IO_PENDING) {
                    error = static_cast<int>(started);
                    return LineWait::Broken;
                }
                HANDLE events[2] = {m_stop, m_waitDone};
                const DWORD which = WaitForMultipleObjects(2, events, FALSE, INFINITE);
                if (which == WAIT_OBJECT_0)
                    CancelIoEx(m_port, &request);
                else if (which != WAIT_OBJECT_0 + 1) {
                    error = static_cast<int>(GetLastError());
                    CancelIoEx(m_port, &request);
                    GetOverlappedResult(m_port, &request, &got, TRUE);
                    return LineWait::Failed;
                }
                // A cancelled read, or one whose slice passed, may still have taken
                // bytes: they are kept.
                if (!GetOverlappedResult(m_port, &request, &got, TRUE)) {
                    const DWORD failure = GetLastError();
                    if (failure != ERROR_OPERATION_ABORTED && failure != ERROR_TIMEOUT) {
                        error = static_cast<int>(failure);
                        return LineWait::Broken;
                    }
                }
            }
            if (got > 0) {
                std::lock_guard<std::mutex> hold(m_pendingLock);
                m_pending.insert(m_pending.end(), bytes, bytes + got);
                return LineWait::Readable;
            }
            // Nothing within the slice: wait again.
        }
    }

    void RequestStop() override { SetEvent(m_stop); }

private:
    bool Read(HANDLE done, unsigned char* buffer, DWORD length, DWORD& got, int& error)
    {
        OVERLAPPED request = {};
        request.hEvent = done;
        ResetEvent(done);
        if (ReadFile(m_port, buffer, length, &got, &request))
            return true;
        if (GetLastError() == ERROR_IO_PENDING && GetOverlappedResult(m_port, &request, &got, TRUE))
            return true;
        error = static_cast<int>(GetLastError());
        return false;
    }

    HANDLE m_port;
    HANDLE m_stop;
    HANDLE m_waitDone;
    HANDLE m_readDone;
    std::mutex m_pendingLock;
    std::vector<unsigned char> m_pending;
};

std::wstring DeviceName(int portNumber)
{
    return L"\\\\.\\COM" + std::to_wstring(portNumber);
}

HANDLE OpenPort(int portNumber, DWORD& error)
{
    // No sharing: a port another program holds does not open, nor ours twice.
    HANDLE port = CreateFileW(DeviceName(portNumber).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                              nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    error = port == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    return port;
}

bool SetLine(HANDLE port, int baudRate)
{
    DCB line = {};
    line.DCBlength = sizeof line;
    if (!GetCommState(port, &line) || !MakeCommSettings(line, baudRate))
        return false;
    DCB taken = {};
    taken.DCBlength = sizeof taken;
    if (!SetCommState(port, &line) &&
        !(GetCommState(port, &taken) && SameLineButParity(taken, line)))
        return false;
    COMMTIMEOUTS timeouts = {};
    timeouts.ReadIntervalTimeout = kReadGapMs;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = kReadSliceMs;
    return SetCommTimeouts(port, &timeouts) != 0;
}

} // namespace

std::unique_ptr<SerialLine> OpenSerialLine(int portNumber, int baudRate)
{
    if (portNumber < kFirstPortNumber || portNumber > kLastPortNumber)
        return nullptr;
    DWORD error = 0;
    HANDLE port = OpenPort(portNumber, error);
    if (port == INVALID_HANDLE_VALUE)
        return nullptr;
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE waitDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE readDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!stop || !waitDone || !readDone || !SetLine(port, baudRate)) {
        for (HANDLE h : {stop, waitDone, readDone}) {
            if (h)
                CloseHandle(h);
        }
        CloseHandle(port);
        return nullptr;
    }
    auto line = std::make_unique<WindowsSerialLine>(port, stop, waitDone, readDone);
    line->Purge();
    return line;
}

bool SerialDeviceExists(int portNumber)
{
    if (portNumber < kFirstPortNumber || portNumber > kLastPortNumber)
        return false;
    // The DOS device of a port exists whoever holds it.
    const std::wstring name = L"COM" + std::to_wstring(portNumber);
    wchar_t target[1024];
    return QueryDosDeviceW(name.c_str(), target, sizeof target / sizeof target[0]) != 0;
}

bool PortAccessDenied(int)
{
    // Every user may open a serial port on Windows; a refused open means another
    // program holds it, which the "not opened" advice already covers.
    return false;
}

std::string PortNodePath(int portNumber)
{
    if (portNumber < kFirstPortNumber || portNumber > kLastPortNumber)
        return std::string();
    return "COM" + std::to_string(portNumber);
}

std::string PortAccessAdvice()
{
    return "Close the program that holds the port, or ask your administrator for access.";
}
