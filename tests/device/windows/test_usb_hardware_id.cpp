/*
 * Runs two parsers over tables of strings: one takes vendor and product ids from a hardware id,
 * the other a port number from a port name. Each row carries its reason, which SCOPED_TRACE adds
 * to a failure, so a new case needs only a new row.
 */
#include "device/windows/usb_hardware_id.h"

#include <gtest/gtest.h>

namespace {

TEST(UsbHardwareId, ReadsTheIdsOfUsbDevicesOnly)
{
    struct Case
    {
        const char* why;
        const char* id;
        bool parsed;
        uint16_t vendor;
        uint16_t product;
    };
    const Case cases[] = {
        {"the bridge with its revision", "USB\\VID_10C4&PID_EA60&REV_0100", true, 0x10C4, 0xEA60},
        {"the bridge without revision", "USB\\VID_10C4&PID_EA60", true, 0x10C4, 0xEA60},
        {"lower case, as some drivers write it", "usb\\vid_10c4&pid_ea60", true, 0x10C4, 0xEA60},
        {"another USB serial adapter", "USB\\VID_0403&PID_6001&REV_0600", true, 0x0403, 0x6001},
        {"the function of a composite device", "USB\\VID_10C4&PID_EA60&MI_00", true, 0x10C4, 0xEA60},
        {"a motherboard's port", "ACPI\\PNP0501", false, 0, 0},
        {"a Bluetooth link", "BTHENUM\\{00001101-0000-1000-8000-00805f9b34fb}", false, 0, 0},
        {"a vendor id of three digits", "USB\\VID_0C4&PID_EA60", false, 0, 0},
        {"a product id of five digits", "USB\\VID_10C4&PID_EA601", false, 0, 0},
        {"no digits at all", "USB\\VID_&PID_", false, 0, 0},
        {"cut short", "USB\\VID_10C4", false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both start at a value that no successful row expects, so a write shows. A refused id
        // must leave both alone, even the one cut short after a readable vendor part: the outputs
        // may be set only once the whole id has been parsed.
        uint16_t vendor = 0xFFFF, product = 0xFFFF;
        EXPECT_EQ(ParseUsbHardwareId(c.id, vendor, product), c.parsed);
        EXPECT_EQ(vendor, c.parsed ? c.vendor : 0xFFFF);
        EXPECT_EQ(product, c.parsed ? c.product : 0xFFFF);
    }
}

TEST(UsbHardwareId, PortNumbersComeFromComNamesOnly)
{
    struct Case
    {
        const char* why;
        const char* name;
        // 0 means that the name gives no port number. The whole name must fit, so "COM3 (USB)"
        // gives 0, not 3.
        int number;
    };
    const Case cases[] = {
        {"the first port", "COM1", 1},
        {"a port above nine", "COM31", 31},
        {"written in lower case", "com7", 7},
        {"a printer port", "LPT1", 0},
        {"no number", "COM", 0},
        {"not a number", "COMx", 0},
        {"a name with more after the number", "COM3 (USB)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(PortNumberFromName(c.name), c.number);
    }
}

} // namespace
