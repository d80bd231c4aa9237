/*
 * Describes the line wanted from a serial port and judges what the driver made of it. The caller
 * fills a DCB from the port's current state, changes it with MakeCommSettings, and falls back on
 * SameLineButParity when the driver refuses the result.
 */
#include "device/windows/comm_settings.h"

bool MakeCommSettings(DCB& line, int baudRate)
{
    if (baudRate <= 0)
        return false;
    line.BaudRate = static_cast<DWORD>(baudRate);
    line.fBinary = TRUE;
    line.fParity = TRUE;
    line.ByteSize = 8;
    line.Parity = ODDPARITY;
    line.StopBits = ONESTOPBIT;
    line.fOutxCtsFlow = FALSE;
    line.fOutxDsrFlow = FALSE;
    line.fDsrSensitivity = FALSE;
    line.fOutX = FALSE;
    line.fInX = FALSE;
    line.fTXContinueOnXoff = TRUE;
    // The bridge is powered and listening while DTR and RTS are raised.
    line.fDtrControl = DTR_CONTROL_ENABLE;
    line.fRtsControl = RTS_CONTROL_ENABLE;
    line.fErrorChar = FALSE;
    line.fNull = FALSE;
    // With this set, a single parity error would halt all reading until ClearCommError was called.
    line.fAbortOnError = FALSE;
    return true;
}

bool SameLineButParity(const DCB& taken, const DCB& wanted)
{
    // RTS may be raised or lowered; only handshaking counts as flow control here.
    return taken.BaudRate == wanted.BaudRate && taken.ByteSize == wanted.ByteSize &&
           taken.StopBits == wanted.StopBits && taken.fOutxCtsFlow == wanted.fOutxCtsFlow &&
           taken.fOutxDsrFlow == wanted.fOutxDsrFlow && taken.fOutX == wanted.fOutX &&
           taken.fInX == wanted.fInX && taken.fRtsControl != RTS_CONTROL_HANDSHAKE;
}
