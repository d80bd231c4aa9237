/*
 * Checks how USB ids are read from sysfs and how attached bridges are counted by them. FakeDevices
 * builds a sysfs tree in a temporary folder and points the program to it through the environment,
 * so it has to exist before the first query. Both tests start their outputs at odd values, to show
 * whether a failed call left them alone.
 */
#include "device/bridge_id.h"
#include "tests/device/fake_devices.h"

#include <gtest/gtest.h>

namespace {

TEST(BridgeId, ReadsTheIdsOfTheUsbDeviceBehindAPort)
{
    FakeDevices devices;
    devices.AddUsbDevice(1, "10c4", "ea60");
    devices.AddUsbDevice(3, "0403", "6001");
    devices.AddUsbDevice(5, "10C4", "EA60");
    // The whole text must be hexadecimal, so a valid beginning is not enough. The next one,
    // 0x10c45, is 68677 and exceeds the 65535 that 16 bits hold.
    devices.AddUsbDevice(6, "10c4x", "ea60");
    devices.AddUsbDevice(7, "10c45", "ea60");
    devices.AddUsbDevice(8, "", "ea60");
    struct Case
    {
        const char* why;
        int port;
        bool read;
        uint16_t vendor;
        uint16_t product;
    };
    const Case cases[] = {
        {"the bridge; the ids of the root hub above it are not reached", 1, true, 0x10C4, 0xEA60},
        {"an adapter of another make", 3, true, 0x0403, 0x6001},
        {"capital hexadecimal digits", 5, true, 0x10C4, 0xEA60},
        {"no entry in sysfs", 2, false, 0xFFFF, 0xFFFF},
        {"a vendor id that is not hexadecimal", 6, false, 0xFFFF, 0xFFFF},
        {"a vendor id of more than 16 bits", 7, false, 0xFFFF, 0xFFFF},
        {"an empty vendor id", 8, false, 0xFFFF, 0xFFFF},
        {"no port 0", 0, false, 0xFFFF, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        uint16_t vendor = 0xFFFF;
        uint16_t product = 0xFFFF;
        EXPECT_EQ(ReadUsbVendorId(c.port, vendor), c.read);
        // The ids stand or fall together: ports 6 to 8 have a valid product id, yet reading it
        // must fail because the vendor id is bad.
        EXPECT_EQ(ReadUsbProductId(c.port, product), c.read);
        EXPECT_EQ(vendor, c.vendor);
        EXPECT_EQ(product, c.product);
    }
}

TEST(BridgeId, CountsTheBridgesAttached)
{
    FakeDevices devices;
    unsigned count = 99;
    ASSERT_TRUE(CountBridges(count));
    EXPECT_EQ(count, 0u) << "none attached";

    devices.AddUsbDevice(2, "10c4", "ea60");
    devices.AddUsbDevice(3, "0403", "6001");
    devices.AddUsbDevice(40, "10c4", "ea60"); // ttyUSB39: a bridge, though no port of ours
    devices.AddUsbDevice(4, "10c4", "ea61");  // the maker's, but another product
    ASSERT_TRUE(CountBridges(count));
    // Ports 2 and 40 count. Both ids must match, which leaves out ports 3 and 4.
    EXPECT_EQ(count, 2u);

    setenv("VELORA_SYSFS_ROOT", (devices.Sysfs() + "/missing").c_str(), 1);
    // An unreadable sysfs differs from no bridges: the call fails and 99 stays, where none
    // attached gives success and 0.
    count = 99;
    EXPECT_FALSE(CountBridges(count)) << "no sysfs to read";
    EXPECT_EQ(count, 99u);
}

} // namespace
