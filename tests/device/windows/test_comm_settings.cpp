#include "device/windows/comm_settings.h"

#include <gtest/gtest.h>

namespace {

// What the port asks of the driver, whatever a stand-in line reads back: a
// pseudo-terminal under Wine keeps no parity.
TEST(CommSettings, AskForTheOximetersLine)
{
    DCB line = {};
    line.DCBlength = sizeof line;
    // A line left in any state by the program before.
    line.fOutxCtsFlow = TRUE;
    line.fOutX = TRUE;
    line.fInX = TRUE;
    line.fRtsControl = RTS_CONTROL_HANDSHAKE;
    line.fDtrControl = DTR_CONTROL_HANDSHAKE;
    line.fNull = TRUE;
    line.fAbortOnError = TRUE;
    line.Parity = EVENPARITY;
    line.StopBits = TWOSTOPBITS;
    line.ByteSize = 7;
    ASSERT_TRUE(MakeCommSettings(line, 19200));
    EXPECT_EQ(line.BaudRate, 19200u);
    EXPECT_EQ(line.ByteSize, 8);
    EXPECT_EQ(line.Parity, ODDPARITY);
    EXPECT_TRUE(line.fParity);
    EXPECT_EQ(line.StopBits, ONESTOPBIT);
    EXPECT_TRUE(line.fBinary);
    EXPECT_FALSE(line.fOutxCtsFlow);
    EXPECT_FALSE(line.fOutxDsrFlow);
    EXPECT_FALSE(line.fOutX);
    EXPECT_FALSE(line.fInX);
    EXPECT_EQ(line.fRtsControl, static_cast<DWORD>(RTS_CONTROL_ENABLE));
    EXPECT_EQ(line.fDtrControl, static_cast<DWORD>(DTR_CONTROL_ENABLE));
    // The driver neither drops zero bytes nor stops reading after a parity error.
    EXPECT_FALSE(line.fNull);
    EXPECT_FALSE(line.fAbortOnError);
    EXPECT_FALSE(line.fErrorChar);
}

TEST(CommSettings, RefuseARateThatIsNoRate)
{
    DCB line = {};
    line.BaudRate = 9600;
    EXPECT_FALSE(MakeCommSettings(line, 0));
    EXPECT_FALSE(MakeCommSettings(line, -19200));
    EXPECT_EQ(line.BaudRate, 9600u);
}

TEST(CommSettings, ALineWithoutParityIsTakenButNoOtherDifference)
{
    DCB wanted = {};
    ASSERT_TRUE(MakeCommSettings(wanted, 19200));
    DCB noParity = wanted;
    noParity.Parity = NOPARITY;
    noParity.fParity = FALSE;
    EXPECT_TRUE(SameLineButParity(noParity, wanted));
    DCB slower = noParity;
    slower.BaudRate = 9600;
    EXPECT_FALSE(SameLineButParity(slower, wanted));
    DCB sevenBits = noParity;
    sevenBits.ByteSize = 7;
    EXPECT_FALSE(SameLineButParity(sevenBits, wanted));
    DCB flowControlled = noParity;
    flowControlled.fOutxCtsFlow = TRUE;
    EXPECT_FALSE(SameLineButParity(flowControlled, wanted));
}

} // namespace
