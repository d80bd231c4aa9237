/*
 * Runs one thread that alternates between waiting on the line and draining it. ReaderMain blocks
 * in WaitForBytes, Deliver passes what ReadChunk returns to the handler, and a break ends the loop
 * through ReportBrokenConnection. The destructor stops the thread before it releases the line,
 * because the thread uses the line without owning it.
 */
#include "device/serial_reader.h"

#include "device/reader_message.h"

#include <chrono>
#include <system_error>

namespace {

constexpr long kChunkSize = 16;

// A wait that fails at once would fail again at once: the reader pauses this long
// before the next try instead of spinning.
constexpr std::chrono::milliseconds kPauseAfterFailedWait(100);

} // namespace

SerialReader::SerialReader(int portNumber, int baudRate, ChunkHandler handler, BrokenHandler broken)
    : SerialReader(portNumber, OpenSerialLine(portNumber, baudRate), std::move(handler),
                   std::move(broken))
{
}

SerialReader::SerialReader(int portNumber, std::unique_ptr<SerialLine> line, ChunkHandler handler,
                           BrokenHandler broken)
    : m_handle(std::move(line)), m_portNumber(portNumber)
{
    if (!m_handle)
        return;
    m_isOpen = true;
    m_handler = std::move(handler);
    m_broken = std::move(broken);
    // The thread starts last: it may read the open flag and call either handler at once, so these
    // must already be set.
    StartReader();
}

SerialReader::~SerialReader()
{
    if (m_thread.joinable()) {
        {
            // Setting the flag under the lock keeps the notification from falling between the
            // reader's check of the flag and its sleep, which would cost the full pause.
            std::lock_guard<std::mutex> hold(m_stopLock);
            m_stopRequested = true;
        }
        m_stopChanged.notify_all();
        // The condition variable cannot wake a thread blocked in WaitForBytes; this call does.
        m_handle->RequestStop();
        m_thread.join();
    }
    m_isOpen = false;
    m_handle.reset();
}

void SerialReader::StartReader()
{
    try {
        m_thread = std::thread(&SerialReader::ReaderMain, this);
    } catch (const std::system_error&) {
        // A port nobody listens to would look open and receive nothing: report it
        // closed so that the owner says so.
        m_isOpen = false;
        m_handle.reset();
    }
}

long SerialReader::Read(void* buffer, long length)
{
    int error = 0;
    long n = ReadChunk(static_cast<unsigned char*>(buffer), length, error);
    return n < 0 ? 0 : n;
}

long SerialReader::ReadChunk(unsigned char* buffer, long length, int& error)
{
    if (!m_isOpen || length <= 0)
        return 0;
    // One lock covers the count and the read, so another caller cannot take the counted bytes in
    // between.
    std::lock_guard<std::mutex> hold(m_lock);
    long held = m_handle->BytesHeld();
    // A driver that cannot tell (-1) counts as nothing held; only a failing ReadHeld gives the
    // negative result that Deliver treats as a break.
    if (held <= 0)
        return 0;
    return m_handle->ReadHeld(buffer, static_cast<size_t>(held < length ? held : length), error);
}

void SerialReader::ReaderMain()
{
    bool waitFailing = false;
    for (;;) {
        int error = 0;
        switch (m_handle->WaitForBytes(error)) {
        case LineWait::Stopped:
            return;
        case LineWait::Readable:
            waitFailing = false;
            if (!Deliver(error)) {
                ReportBrokenConnection(error);
                return;
            }
            break;
        case LineWait::Broken:
            ReportBrokenConnection(error);
            return;
        case LineWait::Failed: {
            // One message for a run of failures, not one per try.
            if (!waitFailing)
                ShowReaderMessage("Error Waiting Event", "Message");
            // Cleared by the next readable wait, so a later run of failures is announced again.
            waitFailing = true;
            std::unique_lock<std::mutex> hold(m_stopLock);
            // Sleeps on the condition rather than plainly, so that a stop request cuts the pause
            // short.
            m_stopChanged.wait_for(hold, kPauseAfterFailedWait,
                                   [this] { return m_stopRequested.load(); });
            break;
        }
        }
        if (m_stopRequested)
            return;
    }
}

bool SerialReader::Deliver(int& error)
{
    unsigned char chunk[kChunkSize];
    long n;
    do {
        // A result of 0 still reaches the handler, as after an exact multiple of 16 bytes.
        n = ReadChunk(chunk, kChunkSize, error);
        if (n < 0)
            return false;
        if (m_handler)
            m_handler(chunk, n);
        // A device that keeps sending must not keep the owner waiting for the stop.
    } while (n == kChunkSize && !m_stopRequested);
    return true;
}

wxString BrokenConnectionText(int portNumber, int error)
{
    return wxString::Format("An error happened on Com %d; Connection is broken. Error No.:%d.",
                            portNumber, error);
}

void SerialReader::ReportBrokenConnection(int error)
{
    if (m_broken) {
        m_broken(error);
        return;
    }
    ShowReaderMessage(BrokenConnectionText(m_portNumber, error), "Message");
}
