#pragma once

#include "tests/data/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <wx/string.h>

// Helpers of the device tests: pseudo-terminals stand in for the bridges' serial
// nodes, and a folder of our own stands in for sysfs.

// Long enough for a slow sanitizer run on busy cores; only a hang ever reaches it.
constexpr std::chrono::seconds kGenerousBound(30);

// One pseudo-terminal: the test writes on the master what the device would send.
class FakeTerminal
{
public:
    FakeTerminal()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_slave = ptsname(m_master);
    }
    ~FakeTerminal() { CloseMaster(); }
    FakeTerminal(const FakeTerminal&) = delete;
    FakeTerminal& operator=(const FakeTerminal&) = delete;

    const std::string& SlavePath() const { return m_slave; }
    int Master() const { return m_master; }

    // One write, so that the bytes reach the other side together.
    void Send(const std::vector<unsigned char>& bytes)
    {
        ASSERT_EQ(write(m_master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // What pulling the bridge's cable looks like to the port.
    void CloseMaster()
    {
        if (m_master >= 0)
            close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    std::string m_slave;
};

// A device directory and a sysfs root in a temporary folder, named to the program
// through VELORA_DEVICE_DIR and VELORA_SYSFS_ROOT for the life of the object.
class FakeDevices
{
public:
    FakeDevices()
    {
        mkdir((m_root / "dev").c_str(), 0755);
        MakeFolders(Sysfs() + "/class/tty");
        setenv("VELORA_DEVICE_DIR", (m_root / "dev").c_str(), 1);
        setenv("VELORA_SYSFS_ROOT", Sysfs().c_str(), 1);
    }
    ~FakeDevices()
    {
        unsetenv("VELORA_DEVICE_DIR");
        unsetenv("VELORA_SYSFS_ROOT");
    }
    FakeDevices(const FakeDevices&) = delete;
    FakeDevices& operator=(const FakeDevices&) = delete;

    std::string Sysfs() const { return m_root / "sys"; }
    std::string Node(int portNumber) const
    {
        return m_root / ("dev/ttyUSB" + std::to_string(portNumber - 1));
    }

    // A serial node for "COM portNumber" leading to a fresh pseudo-terminal.
    FakeTerminal& AddPort(int portNumber)
    {
        m_terminals.push_back(std::make_unique<FakeTerminal>());
        EXPECT_EQ(symlink(m_terminals.back()->SlavePath().c_str(), Node(portNumber).c_str()), 0);
        return *m_terminals.back();
    }

    // The sysfs entry of ttyUSB<n> for a USB device with these ids (hexadecimal text),
    // laid out as the kernel does: class/tty/ttyUSB<n>/device leads to the usb-serial
    // port, under the USB interface, under the USB device, under a root hub that has
    // ids of its own.
    void AddUsbDevice(int portNumber, const std::string& vendor, const std::string& product)
    {
        const std::string tty = "ttyUSB" + std::to_string(portNumber - 1);
        const std::string usb = "devices/pci0000:00/usb1";
        const std::string device = usb + "/1-" + std::to_string(portNumber);
        const std::string port = device + "/1-" + std::to_string(portNumber) + ":1.0/" + tty;
        MakeFolders(Sysfs() + "/" + port);
        WriteBytes(Sysfs() + "/" + usb + "/idVendor", "1d6b\n");
        WriteBytes(Sysfs() + "/" + usb + "/idProduct", "0002\n");
        WriteBytes(Sysfs() + "/" + device + "/idVendor", vendor + "\n");
        WriteBytes(Sysfs() + "/" + device + "/idProduct", product + "\n");
        const std::string entry = Sysfs() + "/class/tty/" + tty;
        mkdir(entry.c_str(), 0755);
        EXPECT_EQ(symlink(("../../../" + port).c_str(), (entry + "/device").c_str()), 0);
    }

    void AddBridge(int portNumber)
    {
        AddPort(portNumber);
        AddUsbDevice(portNumber, "10c4", "ea60");
    }

private:
    static void MakeFolders(const std::string& path)
    {
        for (size_t slash = path.find('/', 1); slash != std::string::npos;
             slash = path.find('/', slash + 1))
            mkdir(path.substr(0, slash).c_str(), 0755);
        mkdir(path.c_str(), 0755);
    }

    TempDir m_root;
    std::vector<std::unique_ptr<FakeTerminal>> m_terminals;
};

// Messages told to the user, from whichever thread tells them.
class MessageLog
{
public:
    void Add(const wxString& text, const wxString& title)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_messages.push_back(title.ToStdString() + ": " + text.ToStdString());
        m_changed.notify_all();
    }
    bool WaitForCount(size_t count)
    {
        std::unique_lock<std::mutex> hold(m_lock);
        return m_changed.wait_for(hold, kGenerousBound, [&] { return m_messages.size() >= count; });
    }
    std::vector<std::string> Messages()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_messages;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_messages;
};

// Fails the run instead of hanging when `work` does not finish: for the promise that
// stopping a port never waits for ever.
inline void FinishesPromptly(const std::function<void()>& work)
{
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> hold(lock);
        if (!finished.wait_for(hold, kGenerousBound, [&] { return done; })) {
            std::fprintf(stderr, "did not finish within %lld s\n",
                         static_cast<long long>(kGenerousBound.count()));
            std::abort();
        }
    });
    work();
    {
        std::lock_guard<std::mutex> hold(lock);
        done = true;
    }
    finished.notify_all();
    watchdog.join();
}
