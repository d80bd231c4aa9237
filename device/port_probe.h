#pragma once

#include <vector>

// Fills `ports` (emptied first) with the numbers of the serial ports, ascending,
// whose device is the oximeter's USB-to-UART bridge; true when there is at least one.
bool ProbeDevices(std::vector<int>& ports);

// Whether port `number` ("COM number") can be opened at this moment.
bool CanOpenPort(int number);
