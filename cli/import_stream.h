#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The captured byte stream import reads, and the user's requests to stop, which are
// seen between reads and never cut one short: from the stream's opening on, a
// request to stop (Ctrl+C, or the system's request to end) no longer ends the
// process.
class CImportStream
{
public:
    explicit CImportStream(const std::string& path);
    ~CImportStream();
    CImportStream(const CImportStream&) = delete;
    CImportStream& operator=(const CImportStream&) = delete;

    // False when the stream could not be opened; Error() says why.
    bool IsOpen() const;
    // Waits until the stream has bytes or has ended, or a stop is requested. The
    // number of bytes read; 0 at the end of the stream or at a stop (Stop() then
    // names it); -1 when reading failed (Error() says why).
    long Read(uint8_t* buffer, size_t size);
    // The system's reason for the last failure.
    const std::string& Error() const { return m_error; }
    // The request that stopped the reading ("SIGINT", "Ctrl+C"), empty when none did.
    const std::string& Stop() const { return m_stop; }

private:
    int m_fd = -1;
    int m_stops = -1;
    std::string m_error;
    std::string m_stop;
};
