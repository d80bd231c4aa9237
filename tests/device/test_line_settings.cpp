/*
 * Checks the serial line settings the port asks for and the mapping from COM numbers to device
 * nodes. MakeLineSettings changes a termios in memory, so no terminal is opened; the tests start
 * from unsuitable settings to show that old flags are really replaced. PortNodePath builds a path
 * from the number and an optional directory in the environment.
 */
#include "device/posix/line_settings.h"
#include "device/posix/port_node.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// A terminal as the driver may hand it over: cooked, echoing, with flow control.
termios CookedTerminal()
{
    termios t;
    // Zeroing the whole structure gives the fields not set below a known value, which the later
    // comparison by bytes relies on.
    std::memset(&t, 0, sizeof t);
    t.c_iflag = ICRNL | IXON | IXOFF | ISTRIP | IGNPAR | BRKINT;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS7 | CSTOPB | CRTSCTS | B9600;
    t.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 5;
    return t;
}

// A pseudo-terminal drops the parity bits it is given, so the settings are checked as
// the port asks for them, not as a terminal reads them back.
TEST(LineSettings, AskForTheOximetersLine)
{
    termios t = CookedTerminal();
    ASSERT_TRUE(MakeLineSettings(t, 19200));
    EXPECT_EQ(cfgetispeed(&t), speed_t(B19200));
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    // The character size is a field of several bits, so it is compared under its full mask.
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD), tcflag_t(PARENB | PARODD)) << "odd parity";
    // IGNPAR would drop bytes with a parity error and PARMRK would put marker bytes before them.
    // With INPCK alone such a byte arrives as a single zero, so the byte count is kept.
    EXPECT_EQ(t.c_iflag & (INPCK | IGNPAR | PARMRK | ISTRIP), tcflag_t(INPCK))
        << "parity checked, bytes not stripped";
    EXPECT_EQ(t.c_cflag & CSTOPB, 0u) << "one stop bit";
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u) << "no hardware flow control";
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), 0u) << "no software flow control";
    // CREAD turns the receiver on; CLOCAL makes the port ignore the modem's control lines.
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
    EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR), 0u) << "bytes pass untranslated";
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    // With both at 0 and ICANON off, a read gives what has arrived, possibly nothing, so waiting
    // is up to the caller.
    EXPECT_EQ(t.c_cc[VMIN], 0) << "a read returns at once";
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

TEST(LineSettings, RefuseABaudRateWithoutASpeed)
{
    termios t = CookedTerminal();
    const termios before = t;
    EXPECT_FALSE(MakeLineSettings(t, 12345));
    // The rate has to be checked before the first change, or a refusal would leave half-made
    // settings.
    EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0) << "settings left as they were";
}

TEST(PortNode, ComKIsTheKthUsbSerialNode)
{
    struct Case
    {
        const char* why;
        const char* directory; // VELORA_DEVICE_DIR, or null for none
        int port;
        std::string path;
    };
    // COM numbers start at 1 and nodes at 0, so COM 12 is ttyUSB11. Outside 1 to 31 the path is
    // empty.
    const Case cases[] = {
        {"the first port", nullptr, 1, "/dev/ttyUSB0"},
        {"two digits", nullptr, 12, "/dev/ttyUSB11"},
        {"the last port", nullptr, 31, "/dev/ttyUSB30"},
        {"no port 0", nullptr, 0, ""},
        {"no port above 31", nullptr, 32, ""},
        {"a negative number", nullptr, -1, ""},
        {"the device directory replaced", "/tmp/fake", 2, "/tmp/fake/ttyUSB1"},
        {"an empty replacement means none", "", 2, "/dev/ttyUSB1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row sets or removes the variable, so the directory of an earlier row cannot carry
        // over.
        if (c.directory)
            setenv("VELORA_DEVICE_DIR", c.directory, 1);
        else
            unsetenv("VELORA_DEVICE_DIR");
        EXPECT_EQ(PortNodePath(c.port), c.path);
    }
    unsetenv("VELORA_DEVICE_DIR");
}

} // namespace
