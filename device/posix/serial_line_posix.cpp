#include "device/posix/line_settings.h"
#include "device/posix/port_node.h"
#include "device/serial_line.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PosixSerialLine : public SerialLine
{
public:
    PosixSerialLine(int port, int stop) : m_port(port), m_stop(stop) {}
    ~PosixSerialLine() override
    {
        // Exclusive mode outlives our descriptor on a terminal that stays open
        // elsewhere (a pseudo-terminal's master), so give it up explicitly.
        ioctl(m_port, TIOCNXCL);
        close(m_port);
        close(m_stop);
    }
    PosixSerialLine(const PosixSerialLine&) = delete;
    PosixSerialLine& operator=(const PosixSerialLine&) = delete;

    long BytesHeld() override
    {
        int held = 0;
        if (ioctl(m_port, FIONREAD, &held) != 0)
            return -1;
        return held;
    }

    long ReadHeld(unsigned char* buffer, size_t length, int& error) override
    {
        for (;;) {
            ssize_t n = read(m_port, buffer, length);
            if (n >= 0)
                return static_cast<long>(n);
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return 0;
            error = errno;
            return -1;
        }
    }

    void Purge() override { tcflush(m_port, TCIOFLUSH); }

    LineWait WaitForBytes(int& error) override
    {
        pollfd fds[2] = {{m_stop, POLLIN, 0}, {m_port, POLLIN, 0}};
        int ready;
        while ((ready = poll(fds, 2, -1)) < 0 && errno == EINTR) {
        }
        if (ready < 0) {
            error = errno;
            return LineWait::Failed;
        }
        if (fds[0].revents != 0)
            return LineWait::Stopped;
        const short seen = fds[1].revents;
        if (seen & POLLNVAL) {
            error = EBADF;
            return LineWait::Broken;
        }
        // Bytes that arrived before a hang-up are still handed over; the wait after
        // them reports the break.
        if ((seen & (POLLHUP | POLLERR)) && BytesHeld() <= 0) {
            error = BreakReason();
            return LineWait::Broken;
        }
        return LineWait::Readable;
    }

    void RequestStop() override
    {
        const uint64_t one = 1;
        while (write(m_stop, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }

private:
    // The errno a read gives on the broken line; a hung-up terminal that reads as
    // end of file is counted as an I/O error.
    int BreakReason()
    {
        unsigned char byte;
        if (read(m_port, &byte, 1) < 0 && errno != EAGAIN && errno != EINTR)
            return errno;
        return EIO;
    }

    int m_port;
    int m_stop;
};

bool IsCharacterDevice(int fd)
{
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode);
}

// Exclusive use: the lock refuses other programs that lock as we do, and ourselves
// opening twice; TIOCEXCL refuses every later open of the terminal except root's.
bool TakeExclusiveUse(int fd)
{
    return flock(fd, LOCK_EX | LOCK_NB) == 0 && ioctl(fd, TIOCEXCL) == 0;
}

bool SameLineButParity(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           (a.c_cflag & ~PARENB) == (b.c_cflag & ~PARENB) && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b) && a.c_cc[VMIN] == b.c_cc[VMIN] &&
           a.c_cc[VTIME] == b.c_cc[VTIME];
}

bool SetLine(int fd, int baudRate)
{
    termios wanted;
    if (tcgetattr(fd, &wanted) != 0 || !MakeLineSettings(wanted, baudRate))
        return false;
    if (tcsetattr(fd, TCSANOW, &wanted) == 0)
        return true;
    // A pseudo-terminal (the oximeter simulator's, or a test's) has no parity: it takes
    // the rest and drops PARENB, and when that leaves its settings as they were, the
    // C library calls the request refused. Such a line is as good as it gets.
    termios taken;
    return errno == EINVAL && tcgetattr(fd, &taken) == 0 && SameLineButParity(taken, wanted);
}

} // namespace

std::unique_ptr<SerialLine> OpenSerialLine(int portNumber, int baudRate)
{
    const std::string path = PortNodePath(portNumber);
    if (path.empty())
        return nullptr;
    int port = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (port < 0)
        return nullptr;
    // Whoever holds the port keeps its exclusive mode: a refused open only closes.
    if (!IsCharacterDevice(port) || !TakeExclusiveUse(port)) {
        close(port);
        return nullptr;
    }
    int stop = SetLine(port, baudRate) ? eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
    if (stop < 0) {
        ioctl(port, TIOCNXCL);
        close(port);
        return nullptr;
    }
    auto line = std::make_unique<PosixSerialLine>(port, stop);
    line->Purge();
    return line;
}

bool SerialDeviceExists(int portNumber)
{
    const std::string path = PortNodePath(portNumber);
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

bool PortAccessDenied(int portNumber)
{
    // Asked of the node's permissions, not by opening it: an open of a serial port
    // already changes its modem lines.
    const std::string path = PortNodePath(portNumber);
    return SerialDeviceExists(portNumber) && access(path.c_str(), R_OK | W_OK) != 0 &&
           (errno == EACCES || errno == EPERM);
}
