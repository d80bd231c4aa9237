#include "device/port_probe.h"
#include "tests/device/fake_devices.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/file.h>
#include <sys/wait.h>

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

// Runs `query` as the unprivileged user "nobody" and returns its answer. The tests
// run as root, whom no permission bits stop, so the query runs in a child process
// that gives up root first; a test already run by another user asks in-process.
std::string AsUnprivilegedUser(const std::function<std::string()>& query)
{
    if (geteuid() != 0)
        return query();
    int answer[2];
    if (pipe(answer) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        const uid_t nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(3);
        const std::string text = query();
        const bool written = write(answer[1], text.data(), text.size()) == ssize_t(text.size());
        _exit(written ? 0 : 4);
    }
    close(answer[1]);
    std::string text;
    char buffer[1024];
    for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
    return text;
}

// Fake devices that the unprivileged user may look at: the folders open to all, the
// nodes with the modes given.
void OpenFoldersToAll(const FakeDevices& devices)
{
    const std::string root = devices.Sysfs().substr(0, devices.Sysfs().size() - 4);
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
}

void SetNodeMode(const FakeDevices& devices, int port, mode_t mode)
{
    // chmod follows the link to the pseudo-terminal, as it would to the bridge's node.
    ASSERT_EQ(chmod(devices.Node(port).c_str(), mode), 0);
}

TEST(PortPermission, ABridgeTheUserMayNotOpenIsNamedWithTheWayToAccess)
{
    FakeDevices devices;
    OpenFoldersToAll(devices);
    devices.AddBridge(3);
    SetNodeMode(devices, 3, 0600);
    devices.AddBridge(5);
    SetNodeMode(devices, 5, 0600);
    devices.AddPort(7); // an adapter of another make, equally closed
    devices.AddUsbDevice(7, "0403", "6001");
    SetNodeMode(devices, 7, 0600);

    const std::string seen = AsUnprivilegedUser([] {
        std::vector<int> ports;
        const bool found = ProbeDevices(ports);
        return std::string(found ? "found" : "none") + "|" + NoDeviceMessage() + "|" +
               CantOpenPortMessage(3) + "|" + CantOpenPortMessage(9);
    });
    const std::string dev = devices.Node(1).substr(0, devices.Node(1).size() - 8);
    const std::string advice =
        "To allow it, plug the cable in again once Velora's udev rule is installed (the\n"
        "velora package brings it), or add yourself to the \"dialout\" group with\n"
        "    sudo adduser $USER dialout\n"
        "and log in again.";
    EXPECT_EQ(seen,
              "none|The oximeter's cable is attached at COM 3 (" + dev + "/ttyUSB2), COM 5 (" +
                  dev + "/ttyUSB4),\nbut you have no permission to open it.\n" + advice +
                  "|Can't open COM 3 !\nYou have no permission to open " + dev + "/ttyUSB2.\n" +
                  advice + "|Can't open COM 9 !\nMake sure it exists and is not opened.");
}

TEST(PortPermission, OtherwiseTheUsualTextsStay)
{
    struct Case
    {
        const char* why;
        mode_t bridgeMode; // 0: no bridge attached
        bool held;         // another program holds the bridge
    };
    const Case cases[] = {
        {"nothing attached", 0, false},
        {"a bridge the user may open, held by another program", 0666, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FakeDevices devices;
        OpenFoldersToAll(devices);
        std::unique_ptr<OtherProgram> holder;
        if (c.bridgeMode != 0) {
            devices.AddBridge(2);
            SetNodeMode(devices, 2, c.bridgeMode);
        }
        if (c.held)
            holder = std::make_unique<OtherProgram>(devices.Node(2));
        EXPECT_EQ(
            AsUnprivilegedUser([] { return NoDeviceMessage() + "|" + CantOpenPortMessage(2); }),
            "No device available !|Can't open COM 2 !\nMake sure it exists and is not opened.");
    }
    // Root may open every node, whatever its mode.
    FakeDevices devices;
    devices.AddBridge(2);
    SetNodeMode(devices, 2, 0600);
    if (geteuid() == 0) {
        EXPECT_EQ(NoDeviceMessage(), "No device available !");
    }
}

} // namespace
