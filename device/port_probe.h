#pragma once

#include <string>
#include <vector>

// Fills `ports` (emptied first) with the numbers of the serial ports, ascending,
// whose device is the oximeter's USB-to-UART bridge; true when there is at least one.
bool ProbeDevices(std::vector<int>& ports);

// Whether port `number` ("COM number") can be opened at this moment.
bool CanOpenPort(int number);

// What the user is told when the probe found no device: "No device available !", or,
// when the oximeter's bridge is attached but this user may not open it, where it is
// and how to gain access.
std::string NoDeviceMessage();

// What the user is told when port `number` ("COM number") did not open: that it may
// not exist or be in use, or, when this user may not open it, how to gain access.
std::string CantOpenPortMessage(int number);
