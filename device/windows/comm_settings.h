#pragma once

#include <windows.h>

// Turns `line` into the oximeter's line: binary bytes at `baudRate`, 8 data bits,
// odd parity generated and checked, 1 stop bit, no flow control of any kind, and no
// byte replaced or dropped by the driver. False for a baud rate that is not positive;
// `line` is then unchanged.
bool MakeCommSettings(DCB& line, int baudRate);

// Whether `taken` is the line `wanted` asked for in all but parity: a line without
// parity, such as a pseudo-terminal standing in for the port, can give no more.
bool SameLineButParity(const DCB& taken, const DCB& wanted);
