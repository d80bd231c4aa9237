#pragma once

#include <cstdint>
#include <string>

// Reads the USB ids out of a device's hardware id, "USB\VID_10C4&PID_EA60&REV_0100"
// and the like: four hexadecimal digits after "VID_" and after "PID_", in either
// case. False, with the outputs unchanged, for any other kind of id.
bool ParseUsbHardwareId(const std::string& id, uint16_t& vendorId, uint16_t& productId);

// The port number of a port name as the system lists it ("COM7" is 7); 0 for a name
// that is no COM port.
int PortNumberFromName(const std::string& name);
