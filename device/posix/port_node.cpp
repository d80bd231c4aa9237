/*
 * Maps port numbers to device nodes and supplies the folders they are looked up in. The
 * environment is read anew at each call, so a changed variable takes effect at the next one.
 */
#include "device/posix/port_node.h"

#include "device/serial_line.h"

#include <cstdlib>

namespace {

std::string FromEnvironment(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value ? value : fallback;
}

} // namespace

std::string DeviceDirectory()
{
    return FromEnvironment("VELORA_DEVICE_DIR", "/dev");
}

std::string PortNodePath(int portNumber)
{
    if (portNumber < kFirstPortNumber || portNumber > kLastPortNumber)
        return std::string();
    // Nodes count from 0, ports from 1: port 3 is ttyUSB2.
    return DeviceDirectory() + "/ttyUSB" + std::to_string(portNumber - 1);
}

std::string PortAccessAdvice()
{
    return "To allow it, plug the cable in again once Velora's udev rule is installed (the\n"
           "velora package brings it), or add yourself to the \"dialout\" group with\n"
           "    sudo adduser $USER dialout\n"
           "and log in again.";
}

std::string SysfsRoot()
{
    return FromEnvironment("VELORA_SYSFS_ROOT", "/sys");
}
