#include "cli/import_stream.h"
#include "cli/posix/stop_signal_set.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// SIGINT and SIGTERM as a descriptor that polls readable when one arrives: blocked
// for the process, so that a stop is seen between reads and never cuts one short.
int StopSignalDescriptor()
{
    const sigset_t stops = StopSignalSet();
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    return signalfd(-1, &stops, SFD_CLOEXEC);
}

// Waits until the stream has bytes (or has ended) or a stop signal arrives: the
// number of the signal, or 0 for the stream.
int WaitForStreamOrStop(int stream, int stops)
{
    pollfd wait[2] = {{stops, POLLIN, 0}, {stream, POLLIN, 0}};
    while (poll(wait, 2, -1) < 0) {
        if (errno != EINTR)
            return 0;
    }
    if ((wait[0].revents & POLLIN) == 0)
        return 0;
    signalfd_siginfo info{};
    return read(stops, &info, sizeof info) == static_cast<ssize_t>(sizeof info)
               ? static_cast<int>(info.ssi_signo)
               : 0;
}

} // namespace

CImportStream::CImportStream(const std::string& path)
{
    m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = std::strerror(errno);
        return;
    }
    m_stops = StopSignalDescriptor();
}

CImportStream::~CImportStream()
{
    if (m_fd >= 0)
        close(m_fd);
    if (m_stops >= 0)
        close(m_stops);
}

bool CImportStream::IsOpen() const
{
    return m_fd >= 0;
}

long CImportStream::Read(uint8_t* buffer, size_t size)
{
    for (;;) {
        const int stop = m_stops < 0 ? 0 : WaitForStreamOrStop(m_fd, m_stops);
        if (stop != 0) {
            m_stop = stop == SIGINT ? "SIGINT" : "SIGTERM";
            return 0;
        }
        const ssize_t n = read(m_fd, buffer, size);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno != EINTR) {
            m_error = std::strerror(errno);
            return -1;
        }
    }
}
