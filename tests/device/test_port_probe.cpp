#include "device/port_probe.h"
#include "tests/device/fake_devices.h"

#include <gtest/gtest.h>

#include <sys/file.h>

namespace {

// Holds a port as another program would: open, with the exclusive lock taken.
class OtherProgram
{
public:
    explicit OtherProgram(const std::string& node)
        : m_fd(open(node.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_EQ(flock(m_fd, LOCK_EX | LOCK_NB), 0);
    }
    ~OtherProgram() { close(m_fd); }

private:
    int m_fd;
};

TEST(PortProbe, OffersThePortsOfTheBridgesAscending)
{
    struct Case
    {
        const char* why;
        std::vector<int> bridges;
        std::vector<int> otherMakes; // USB serial adapters with other ids
        std::vector<int> held;       // ports another program holds
        std::vector<int> offered;
    };
    const Case cases[] = {
        {"nothing attached", {}, {}, {}, {}},
        {"an adapter of another make exists and opens, but is not offered", {}, {3}, {}, {}},
        {"a bridge on port 12 is offered as 12", {12}, {}, {}, {12}},
        {"several bridges, ascending; the other make left out", {12, 3}, {5}, {}, {3, 12}},
        {"a bridge above port 31 is never offered", {32}, {}, {}, {}},
        {"a bridge another program holds is not offered", {4}, {}, {4}, {}},
        {"the free bridge is offered beside a held one", {4, 9}, {}, {4}, {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FakeDevices devices;
        for (int port : c.bridges)
            devices.AddBridge(port);
        for (int port : c.otherMakes) {
            devices.AddPort(port);
            devices.AddUsbDevice(port, "0403", "6001");
        }
        std::vector<std::unique_ptr<OtherProgram>> holders;
        for (int port : c.held)
            holders.push_back(std::make_unique<OtherProgram>(devices.Node(port)));

        std::vector<int> ports{7, 7}; // emptied first
        EXPECT_EQ(ProbeDevices(ports), !c.offered.empty());
        EXPECT_EQ(ports, c.offered);
    }
}

TEST(PortProbe, CanOpenAPortOnlyWhenItIsThereAndFree)
{
    FakeDevices devices;
    devices.AddPort(1);
    devices.AddPort(2);
    OtherProgram holder(devices.Node(2));
    EXPECT_TRUE(CanOpenPort(1));
    EXPECT_TRUE(CanOpenPort(1)) << "closed again at once";
    EXPECT_FALSE(CanOpenPort(2)) << "held by another program";
    EXPECT_FALSE(CanOpenPort(3)) << "no such port";
}

} // namespace
