/*
 * Builds the terminal settings of the oximeter's line from those the caller read, after looking up
 * the speed constant of the baud rate. The match is exact: 9600 gives B9600, 9601 is refused.
 */
#include "device/posix/line_settings.h"

namespace {

bool SpeedOf(int baudRate, speed_t& speed)
{
    struct Rate
    {
        int baud;
        speed_t speed;
    };
    static const Rate kRates[] = {
        {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
        {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
        {230400, B230400}, {460800, B460800}, {921600, B921600},
    };
    for (const Rate& r : kRates) {
        if (r.baud == baudRate) {
            speed = r.speed;
            return true;
        }
    }
    return false;
}

} // namespace

bool MakeLineSettings(termios& settings, int baudRate)
{
    speed_t speed;
    if (!SpeedOf(baudRate, speed))
        return false;
    // Changes go to a copy, so a refused speed leaves the caller's settings as they were.
    termios t = settings;
    cfmakeraw(&t);
    // cfmakeraw clears parity checking; the oximeter's line is odd parity, checked.
    t.c_iflag &= ~(IXON | IXOFF | IXANY | IGNPAR | PARMRK | ISTRIP);
    t.c_iflag |= INPCK;
    t.c_cflag &= ~(CSIZE | CSTOPB | CRTSCTS);
    // PARODD counts only together with PARENB. CLOCAL ignores the modem's carrier line.
    t.c_cflag |= CS8 | PARENB | PARODD | CREAD | CLOCAL;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0)
        return false;
    settings = t;
    return true;
}
