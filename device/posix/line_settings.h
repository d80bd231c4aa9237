#pragma once

#include <termios.h>

// Turns `settings` into the oximeter's line: raw bytes at `baudRate`, 8 data bits,
// odd parity generated and checked, 1 stop bit, no flow control, and reads that
// return at once with what has arrived (VMIN = VTIME = 0). False for a baud rate the
// terminal interface has no speed for; `settings` is then unchanged.
bool MakeLineSettings(termios& settings, int baudRate);
