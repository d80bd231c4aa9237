#pragma once

#include "device/port_name.h"

#include <string>

// "COM k" is the k-th USB serial node, ttyUSB<k-1>, in the device directory: /dev,
// or the folder named by VELORA_DEVICE_DIR, where tests and the oximeter simulator
// stand a pseudo-terminal in for the bridge.
std::string DeviceDirectory();

// The sysfs root: /sys, or the folder named by VELORA_SYSFS_ROOT.
std::string SysfsRoot();
