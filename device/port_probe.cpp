#include "device/port_probe.h"

// Stands in until the probe of the bridge is built: no port is found or opened.
bool ProbeDevices(std::vector<int>& ports)
{
    ports.clear();
    return false;
}

bool CanOpenPort(int /*number*/)
{
    return false;
}
