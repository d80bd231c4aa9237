/*
 * Finds the serial ports that lead to the oximeter's bridge and words the messages for a search or
 * an open that failed. ProbeDevices counts the bridges, collects the ports that open, then opens
 * each again with a reader and checks its USB ids. A port that can't be opened is therefore left
 * out of its result, and NoDeviceMessage looks for such ports by their ids and access rights.
 */
#include "device/port_probe.h"

#include "data/device_frame.h"
#include "device/bridge_id.h"
#include "device/port_name.h"
#include "device/serial_line.h"
#include "device/serial_reader.h"

namespace {

bool IsBridge(int portNumber)
{
    // Preset to an id no device has, as the answer of a query that leaves it alone.
    uint16_t product = 0xFFFF;
    if (!ReadUsbProductId(portNumber, product) || product != kBridgeProductId)
        return false;
    uint16_t vendor = 0xFFFF;
    return ReadUsbVendorId(portNumber, vendor) && vendor == kBridgeVendorId;
}

std::string PortAndNode(int portNumber)
{
    return "COM " + std::to_string(portNumber) + " (" + PortNodePath(portNumber) + ")";
}

} // namespace

std::string NoDeviceMessage()
{
    std::string denied;
    for (int k = kFirstPortNumber; k <= kLastPortNumber; ++k) {
        if (SerialDeviceExists(k) && IsBridge(k) && PortAccessDenied(k))
            denied += (denied.empty() ? "" : ", ") + PortAndNode(k);
    }
    if (denied.empty())
        return "No device available !";
    return "The oximeter's cable is attached at " + denied +
           ",\nbut you have no permission to open it.\n" + PortAccessAdvice();
}

std::string CantOpenPortMessage(int number)
{
    const std::string first = "Can't open COM " + std::to_string(number) + " !\n";
    if (!PortAccessDenied(number))
        return first + "Make sure it exists and is not opened.";
    return first + "You have no permission to open " + PortNodePath(number) + ".\n" + PortAccessAdvice();
}

bool CanOpenPort(int number)
{
    // The opened line is a temporary destroyed at the end of this statement, so the port is free
    // again when the caller opens it.
    return OpenSerialLine(number, kDeviceBaudRate) != nullptr;
}

bool ProbeDevices(std::vector<int>& ports)
{
    ports.clear();
    unsigned bridges = 0;
    if (!CountBridges(bridges) || bridges == 0)
        return false;
    // One pass for each bridge counted: with 2 attached, a first pass that finds nothing is
    // followed by a second. The first pass that finds a port ends the search.
    for (unsigned pass = 0; pass < bridges; ++pass) {
        std::vector<int> candidates;
        for (int k = kFirstPortNumber; k <= kLastPortNumber; ++k) {
            if (SerialDeviceExists(k) && CanOpenPort(k))
                candidates.push_back(k);
        }
        for (int k : candidates) {
            // Open with its reader running, as a download would; what the device
            // sends meanwhile is dropped.
            SerialReader port(k, kDeviceBaudRate, ChunkHandler());
            if (port.IsOpen() && IsBridge(k))
                ports.push_back(k);
        }
        if (!ports.empty())
            return true;
    }
    return false;
}
