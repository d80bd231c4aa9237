#pragma once

#include <cstdint>

// The oximeter's USB-to-UART bridge, as its USB ids name it.
constexpr uint16_t kBridgeVendorId = 0x10C4;
constexpr uint16_t kBridgeProductId = 0xEA60;

// Identification of the bridges behind serial ports. Each call returns false when it
// cannot tell, and then leaves its output as it was.

// How many of the oximeter's bridges are attached.
bool CountBridges(unsigned& count);
// USB product id of the device behind port `portNumber`.
bool ReadUsbProductId(int portNumber, uint16_t& productId);
// USB vendor id of the device behind port `portNumber`.
bool ReadUsbVendorId(int portNumber, uint16_t& vendorId);
