/*
 * Answers questions about USB serial ports by walking the system's list of present ports.
 * ForEachPort builds a fresh PortDevice for each entry from its registry data and passes it to a
 * visitor; CountBridges tallies the matching ids, and the two id readers search by port number
 * through FindUsbPort. Nothing is cached, so each call sees the ports present at that moment. The
 * output arguments are written only on success.
 */
#include "device/bridge_id.h"
#include "device/windows/usb_hardware_id.h"

#include <functional>
#include <string>

#include <windows.h>

#include <devguid.h>
#include <setupapi.h>

// The system lists every serial port, USB or not, in the Ports device class; a USB
// one carries its ids in its hardware id and its name ("COM7") in its device key.

namespace {

// The ids mean something only when usb is true; port number 0 marks an entry whose name could not
// be read.
struct PortDevice
{
    int portNumber = 0;
    bool usb = false;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

std::string Narrow(const wchar_t* text)
{
    std::string result;
    // Non-ASCII characters become '?', so the text keeps its length and cannot turn into a
    // different valid name.
    for (; *text; ++text)
        result += *text < 0x80 ? static_cast<char>(*text) : '?';
    return result;
}

// The first hardware id that names USB ids; the list holds the most specific first.
void ReadUsbIds(HDEVINFO devices, SP_DEVINFO_DATA& device, PortDevice& port)
{
    wchar_t ids[2048] = {};
    // The size passed leaves two zeroed characters at the end, so the list stays double-terminated
    // even if the stored value lacks its terminators.
    if (!SetupDiGetDeviceRegistryPropertyW(devices, &device, SPDRP_HARDWAREID, nullptr,
                                           reinterpret_cast<BYTE*>(ids), sizeof ids - 2 * sizeof(wchar_t), nullptr))
        return;
    // The ids lie one after another, each ending in a null; an empty string ends the list.
    for (const wchar_t* id = ids; *id; id += wcslen(id) + 1) {
        if (ParseUsbHardwareId(Narrow(id), port.vendorId, port.productId)) {
            port.usb = true;
            return;
        }
    }
}

int ReadPortNumber(HDEVINFO devices, SP_DEVINFO_DATA& device)
{
    HKEY key = SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    // This call reports failure with INVALID_HANDLE_VALUE, not with a null key.
    if (key == INVALID_HANDLE_VALUE)
        return 0;
    wchar_t name[64] = {};
    // Holds back one zeroed character, since a registry string may be stored unterminated: of 128
    // bytes, 126 are offered.
    DWORD size = sizeof name - sizeof(wchar_t);
    DWORD type = 0;
    const LONG read = RegQueryValueExW(key, L"PortName", nullptr, &type,
                                       reinterpret_cast<BYTE*>(name), &size);
    RegCloseKey(key);
    return read == ERROR_SUCCESS && type == REG_SZ ? PortNumberFromName(Narrow(name)) : 0;
}

// Calls `visit` for every present port; false when the system cannot list them.
bool ForEachPort(const std::function<void(const PortDevice&)>& visit)
{
    HDEVINFO devices = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE)
        return false;
    SP_DEVINFO_DATA device = {};
    // SetupDiEnumDeviceInfo fails unless the structure's size is set first.
    device.cbSize = sizeof device;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(devices, i, &device); ++i) {
        PortDevice port;
        port.portNumber = ReadPortNumber(devices, device);
        ReadUsbIds(devices, device, port);
        visit(port);
    }
    SetupDiDestroyDeviceInfoList(devices);
    return true;
}

bool FindUsbPort(int portNumber, PortDevice& found)
{
    bool seen = false;
    const bool listed = ForEachPort([&](const PortDevice& port) {
        // The first match wins; the walk still runs to its end, as a visitor cannot stop it.
        if (!seen && port.usb && port.portNumber == portNumber) {
            found = port;
            seen = true;
        }
    });
    return listed && seen;
}

} // namespace

bool CountBridges(unsigned& count)
{
    unsigned found = 0;
    if (!ForEachPort([&](const PortDevice& port) {
            if (port.usb && port.vendorId == kBridgeVendorId && port.productId == kBridgeProductId)
                ++found;
        }))
        return false;
    count = found;
    return true;
}

bool ReadUsbProductId(int portNumber, uint16_t& productId)
{
    PortDevice port;
    if (!FindUsbPort(portNumber, port))
        return false;
    productId = port.productId;
    return true;
}

bool ReadUsbVendorId(int portNumber, uint16_t& vendorId)
{
    PortDevice port;
    if (!FindUsbPort(portNumber, port))
        return false;
    vendorId = port.vendorId;
    return true;
}
