#pragma once

#include "device/serial_line.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <wx/string.h>

// Receives the bytes of one chunk on the reader thread; they are valid only during
// the call. The count is 0 to 16.
using ChunkHandler = std::function<void(unsigned char* bytes, long count)>;

// Told on the reader thread that the connection broke, with the system's error
// number; the reader ends right after the call.
using BrokenHandler = std::function<void(int error)>;

// The words the user reads when the connection to port `portNumber` broke.
wxString BrokenConnectionText(int portNumber, int error);

// One open COM port and the thread that reads it. The reader waits for received
// bytes and hands them over in chunks of at most 16, repeating while a read filled a
// whole chunk (40 bytes arrive as 16, 16, 8; exactly 32 as 16, 16, 0). Without a
// handler the bytes are dropped. Nothing is ever written to the device.
//
// The owner checks IsOpen after construction. Destroying the reader stops the thread
// and waits for it, so the owner must not hold a lock that the handler takes. A broken
// connection ends the thread; the port then stays open but receives nothing. It is
// told to the user, or to the owner's broken handler when it gave one (a download
// says it once, together with what became of the recording).
class SerialReader
{
public:
    SerialReader(int portNumber, int baudRate, ChunkHandler handler,
                 BrokenHandler broken = BrokenHandler());
    // Takes a line the owner opened itself (tests hand in a scripted one); a null line
    // leaves the port closed.
    SerialReader(int portNumber, std::unique_ptr<SerialLine> line, ChunkHandler handler,
                 BrokenHandler broken = BrokenHandler());
    ~SerialReader();
    SerialReader(const SerialReader&) = delete;
    SerialReader& operator=(const SerialReader&) = delete;

    bool IsOpen() const { return m_isOpen; }
    int PortNumber() const { return m_portNumber; }

    // Reads at most `length` of the bytes the driver already holds, without waiting
    // for more; 0 when the port is closed or nothing has arrived.
    long Read(void* buffer, long length);

private:
    void StartReader();
    void ReaderMain();
    // Hands over what the driver holds; false when the connection broke.
    bool Deliver(int& error);
    long ReadChunk(unsigned char* buffer, long length, int& error);
    void ReportBrokenConnection(int error);

    std::unique_ptr<SerialLine> m_handle;
    std::mutex m_lock; // serialises reads
    bool m_isOpen = false;
    int m_portNumber;
    ChunkHandler m_handler;
    BrokenHandler m_broken;
    std::thread m_thread;
    // The stop request: the line's own wake-up ends a wait for bytes; the flag and
    // the condition end a delivery run and the pause after a failed wait.
    std::atomic<bool> m_stopRequested{false};
    std::mutex m_stopLock;
    std::condition_variable m_stopChanged;
};
