#include "device/bridge_id.h"
#include "device/posix/port_node.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <dirent.h>
#include <unistd.h>

// The USB ids of a ttyUSB node are found from its sysfs entry: the real path of
// class/tty/ttyUSB<n>/device is the usb-serial port, whose parent is the USB
// interface, whose parent is the USB device holding idVendor and idProduct. The
// climb stops at the first folder with both files, so that it never reads the ids of
// a hub further up.

namespace {

std::string RealPath(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::string();
    std::string result(resolved);
    std::free(resolved);
    return result;
}

bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// Four hexadecimal digits at most, as the kernel writes an id, then an optional newline.
bool ReadHexId(const std::string& path, uint16_t& id)
{
    std::ifstream in(path);
    std::string text;
    if (!std::getline(in, text) || text.empty() || text.size() > 4)
        return false;
    unsigned value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    id = static_cast<uint16_t>(value);
    return true;
}

// The folder of the USB device behind tty `name`; empty when there is none.
std::string UsbDeviceFolder(const std::string& name)
{
    const std::string root = RealPath(SysfsRoot());
    std::string folder = RealPath(SysfsRoot() + "/class/tty/" + name + "/device");
    if (root.empty() || folder.empty())
        return std::string();
    while (folder.size() > root.size() && folder.compare(0, root.size() + 1, root + "/") == 0) {
        if (Exists(folder + "/idVendor") && Exists(folder + "/idProduct"))
            return folder;
        folder.erase(folder.rfind('/'));
    }
    return std::string();
}

bool ReadIds(const std::string& name, uint16_t& vendorId, uint16_t& productId)
{
    const std::string folder = UsbDeviceFolder(name);
    uint16_t vendor, product;
    if (folder.empty() || !ReadHexId(folder + "/idVendor", vendor) ||
        !ReadHexId(folder + "/idProduct", product))
        return false;
    vendorId = vendor;
    productId = product;
    return true;
}

std::string TtyName(int portNumber)
{
    const std::string path = PortNodePath(portNumber);
    return path.empty() ? std::string() : path.substr(path.rfind('/') + 1);
}

bool IsUsbSerialName(const char* name)
{
    const size_t prefix = std::strlen("ttyUSB");
    if (std::strncmp(name, "ttyUSB", prefix) != 0 || name[prefix] == '\0')
        return false;
    for (const char* c = name + prefix; *c; ++c) {
        if (*c < '0' || *c > '9')
            return false;
    }
    return true;
}

} // namespace

// Every ttyUSB entry whose USB device is the bridge counts as one bridge.
bool CountBridges(unsigned& count)
{
    DIR* dir = opendir((SysfsRoot() + "/class/tty").c_str());
    if (!dir)
        return false;
    unsigned found = 0;
    while (const dirent* entry = readdir(dir)) {
        uint16_t vendor, product;
        if (IsUsbSerialName(entry->d_name) && ReadIds(entry->d_name, vendor, product) &&
            vendor == kBridgeVendorId && product == kBridgeProductId)
            ++found;
    }
    closedir(dir);
    count = found;
    return true;
}

bool ReadUsbProductId(int portNumber, uint16_t& productId)
{
    uint16_t vendor, product;
    const std::string name = TtyName(portNumber);
    if (name.empty() || !ReadIds(name, vendor, product))
        return false;
    productId = product;
    return true;
}

bool ReadUsbVendorId(int portNumber, uint16_t& vendorId)
{
    uint16_t vendor, product;
    const std::string name = TtyName(portNumber);
    if (name.empty() || !ReadIds(name, vendor, product))
        return false;
    vendorId = vendor;
    return true;
}
